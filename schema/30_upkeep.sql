-- Database upkeep: when and on which workstation the last backup and the last
-- compaction succeeded. One row, which comes into being at the first
-- successful compaction or backup (both stamps are empty in a new database);
-- each later success overwrites its own column only. A stamp reads
-- "[computer] YYYY/MM/DD  time".
CREATE TABLE "系統資料" (
    "備份時間" TEXT,
    "重整時間" TEXT
);

-- The schema's version: which of the numbered migrations (schema/migrations/) the
-- database has had. One row; the files of this folder make version 1, and each migration
-- raises the number in the transaction that applies it. A database without this table
-- was made before it existed and is version 1. The suite's own table.
CREATE TABLE "資料庫版本" (
    "版本" INTEGER NOT NULL
);
INSERT INTO "資料庫版本" ("版本") VALUES (1);
