-- Job reference data: the value lists (phrases) that every program offers in
-- its drop-down lists and lookups, the shop's list prices, the item names that
-- uniform invoices print, and the register-mark table of job entry.

-- One row per phrase. 類別 is one of the thirty fixed category texts
-- ("A-製版類別" … "4-發票品名"); readers select by the full category text and
-- copy 內容 into their own rows, so no other table holds a phrase code.
-- 代號 is the category's first two characters and a serial of at least three
-- digits (A-001); a category's thousandth phrase makes it six characters long.
CREATE TABLE "片語資料" (
    "代號" TEXT NOT NULL,  -- 5 (generated codes can reach 6)
    "類別" TEXT,           -- 10
    "內容" TEXT,           -- 20
    "備註" TEXT,           -- 40
    PRIMARY KEY ("代號")
);

-- The shop's list prices. Each customer's own price list (客戶牌價) holds copies
-- of these rows; the list-price program carries 代號, 內容 and 單位 of every
-- edit into those copies and deletes them with the list price.
CREATE TABLE "牌價資料" (
    "代號" TEXT NOT NULL,  -- 10
    "內容" TEXT,           -- 100
    "單位" TEXT,           -- no limit (unit list or typed)
    "單價" NUMERIC,        -- unit price, with fraction; 0 when nothing was typed
    "備註" TEXT,           -- 40
    PRIMARY KEY ("代號")
);

-- Item names with a unit price, printed on uniform invoices. Invoice lines keep
-- their own copies, so renaming or deleting an item touches no other table.
CREATE TABLE "品名資料" (
    "品名代號" TEXT NOT NULL,  -- 20
    "建檔日期" TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "發票品名" TEXT,           -- 50
    "單價"     NUMERIC,        -- unit price, with fraction; 0 when nothing was typed
    "備註"     TEXT,           -- 50
    PRIMARY KEY ("品名代號")
);

-- Register marks: a sheet format and the measure in centimetres that job entry
-- copies into a job's 十字線. The editor loads every column by position into
-- its grid, so the column order matters. Values are stored trimmed, an empty
-- cell as empty text, so the pair stays unique also for blank cells.
CREATE TABLE "Markchart" (
    "開數" TEXT,  -- 50
    "公分" TEXT,  -- 50
    "備註" TEXT,  -- 100
    UNIQUE ("開數", "公分")
);
