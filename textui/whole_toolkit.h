// The text screen toolkit in one include: state and start-up, direct screen
// writing, boxes, regions, the cursor, the key reader, the field editor and the
// number entry.
#pragma once

#include "textui/boxes.h"
#include "textui/cursor.h"
#include "textui/field_editor.h"
#include "textui/field_settings.h"
#include "textui/key_reader.h"
#include "textui/message_wait.h"
#include "textui/mouse.h"
#include "textui/number_entry.h"
#include "textui/prompt_layout.h"
#include "textui/regions.h"
#include "textui/screen_write.h"
#include "textui/text_shapes.h"
#include "textui/text_ui.h"
