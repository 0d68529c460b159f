-- Outsourced prepress and colour separation: computer-work orders (電腦) and
-- colour-separation orders (分色) sent to outside vendors, one design with two
-- sets of tables: a header per order, one line per job order on it, the print
-- work table of the order form and the view that the order form reads.
--
-- An order with an amount above 0 owns a linked purchase in 採購資料 / 採購明細
-- (流程 "電腦" or "分色", 外發單號 = the order's 單號), whose number the header
-- keeps in 採購單號; saving an order marks step 4 (電腦) or step 2 (分色) of each
-- listed job in 製版流程.

-- Order headers, the same columns for both kinds. 單號 is "YYYMM" and a
-- four-digit serial.
CREATE TABLE "電腦外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10, the employee who placed the order; may be empty
    "員工姓名" TEXT,           -- that employee's name as shown at saving (員工姓名, 10)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

CREATE TABLE "分色外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10
    "員工姓名" TEXT,           -- as shown at saving (員工姓名, 10)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

-- Order lines. The windows copy all columns of a line into the grid by
-- position, so the grid columns come first, in grid order; 單號 and 序 follow.
CREATE TABLE "電腦外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "工作內容" TEXT,            -- 50
    "成品規格" TEXT,            -- 20
    "頁數"     TEXT,            -- 10
    "裝釘方式" TEXT,            -- 20
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "單號"     TEXT NOT NULL,   -- 9
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

CREATE TABLE "分色外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "工作內容" TEXT,            -- 50
    "彩色數量" TEXT,            -- 10
    "彩色DPI"  TEXT,            -- 10
    "黑白數量" TEXT,            -- 10
    "黑白DPI"  TEXT,            -- 10
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "單號"     TEXT NOT NULL,   -- 9
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

-- Print work tables of the order forms: an order's lines followed by blank
-- rows up to a multiple of six. A print fills and reads its table inside one
-- transaction and rolls back, so workstations never see each other's rows.
CREATE TABLE "電腦外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "工作內容" TEXT,     -- 50
    "成品規格" TEXT,     -- 20
    "頁數"     TEXT,     -- 10
    "裝釘方式" TEXT,     -- 20
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

CREATE TABLE "分色外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "工作內容" TEXT,     -- 50
    "彩色數量" TEXT,     -- 10
    "彩色DPI"  TEXT,     -- 10
    "黑白數量" TEXT,     -- 10
    "黑白DPI"  TEXT,     -- 10
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "分色外發資料_廠商代號" on "分色外發資料"("廠商代號");
create index "分色外發資料_日期" on "分色外發資料"("日期");
create index "分色外發資料_採購單號" on "分色外發資料"("採購單號");
create index "分色外發明細_工單單號" on "分色外發明細"("工單單號");
create index "電腦外發資料_廠商代號" on "電腦外發資料"("廠商代號");
create index "電腦外發資料_日期" on "電腦外發資料"("日期");
create index "電腦外發資料_採購單號" on "電腦外發資料"("採購單號");
create index "電腦外發明細_工單單號" on "電腦外發明細"("工單單號");
