-- Database upkeep: when and on which workstation the last backup and the last
-- compaction succeeded. One row, which comes into being at the first
-- successful compaction or backup (both stamps are empty in a new database);
-- each later success overwrites its own column only. A stamp reads
-- "[computer] YYYY/MM/DD  time".
CREATE TABLE "系統資料" (
    "備份時間" TEXT,
    "重整時間" TEXT
);
