-- Main program core: the one-row settings tables kept by the main menu's
-- maintenance and payroll windows.
--
-- 密碼檔 holds the three operation passwords (saving an edited job, pricing a
-- job, opening the password settings). The settings window types at most 10
-- characters per value; the program stores a password hash string
-- (crypto_pwhash_str, up to 128 characters) of a non-empty value, and empty
-- text for a value left empty, which leaves that operation unprotected.
-- The table is always rewritten whole: every row deleted, one row inserted.
-- No row at all is valid (the prompt then accepts an empty entry).
CREATE TABLE "密碼檔" (
    "製版儲存" TEXT,  -- 10 characters typed; stored as a hash
    "批價"     TEXT,  -- 10 characters typed; stored as a hash
    "密碼設定" TEXT   -- 10 characters typed; stored as a hash
);

-- Captions of the two custom pay additions and the two custom pay deductions.
-- One row, rewritten whole on every save; the settings windows read and write
-- the two captions by position, so the column order matters. An empty caption
-- hides its pay item in the personnel and payroll windows.
CREATE TABLE "自訂加項" (
    "加項1" TEXT,  -- 10
    "加項2" TEXT   -- 10
);

CREATE TABLE "自訂減項" (
    "減項1" TEXT,  -- 10
    "減項2" TEXT   -- 10
);
