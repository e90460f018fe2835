/*
 * Turns drafts into the records of a BBS area and hands the finished bytes to a writer that the
 * caller supplies. Each record starts as a copy of the caller's base and has the drafted fields
 * set over it. make_database builds HDR, IDX and TXT in one pass, so that entry n of the first two
 * belongs to the same file; write_database then names the three parts and passes them on.
 */
#include "tools/bbs_writer.h"

#include "common/database_names.h"

namespace qx::sample {

AreaRecord area_record(const AreaDraft& draft, AreaRecord base) {
  AreaRecord& area = base;
  area.set_name(draft.name);
  area.set_file_path(draft.path);
  area.set_group_number(draft.group);
  for (int which = 1; which <= 3; ++which) {
    // The record counts its alternate groups from 1, the draft's array from 0.
    area.set_alt_group(which, draft.alt_groups[static_cast<size_t>(which - 1)]);
  }
  area.set_attributes(draft.attributes);
  area.set_attributes2(draft.attributes2);
  area.set_password(draft.password);
  area.set_upload_security(draft.upload_security);
  area.set_download_security(draft.download_security);
  area.set_list_security(draft.list_security);
  area.set_flags(FlagSet::upload, draft.upload_flags);
  area.set_flags(FlagSet::download, draft.download_flags);
  area.set_flags(FlagSet::list, draft.list_flags);
  area.set_kill_days_by_age(draft.kill_days_by_age);
  area.set_move_old_files_area(draft.move_old_files_area);
  area.set_cdrom_media_device(draft.cdrom_media_device);
  return area;
}

HdrRecord hdr_record(const FileDraft& draft, uint32_t description_offset, HdrRecord base) {
  HdrRecord& hdr = base;
  hdr.set_file_name(draft.name);
  hdr.set_file_size(draft.size);
  hdr.set_upload_date(draft.upload_date);
  hdr.set_file_date(draft.file_date);
  hdr.set_download_count(draft.download_count);
  hdr.set_flags(draft.flags);
  hdr.set_description_offset(description_offset);
  return hdr;
}

Database make_database(const std::vector<FileDraft>& files, const DatabaseLook& look) {
  Database database;
  int record = 0;
  for (const FileDraft& file : files) {
    // The offset is the length of TXT before this description is added, so this step must come
    // before the insert below. Descriptions AB and C get offsets 0 and 3 and leave five bytes in
    // TXT.
    database.hdr.push_back(
        hdr_record(file, static_cast<uint32_t>(database.txt.size()), look.hdr_base));
    database.idx.push_back(look.idx(file, ++record));
    database.txt.insert(database.txt.end(), file.description.begin(), file.description.end());
    database.txt.push_back(0);
  }
  return database;
}

void write_database(const std::string& file_base_path, int area, const Database& database,
                    const WriteFile& write) {
  const AreaNumber number{area};
  // If write throws, the files after that one are not written.
  write(database_file_name(file_base_path, DatabaseKind::hdr, number), records_bytes(database.hdr));
  write(database_file_name(file_base_path, DatabaseKind::idx, number), records_bytes(database.idx));
  write(database_file_name(file_base_path, DatabaseKind::txt, number), database.txt);
}

}  // namespace qx::sample
