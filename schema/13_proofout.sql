-- Outsourced proofing: proofing orders sent to outside vendors (one header per
-- order, one line per job order on it), the print work table of the order form
-- and the view that the order form reads.
--
-- An order with an amount above 0 owns a linked purchase in 採購資料 / 採購明細
-- (流程 "打樣", 外發單號 = the order's 單號), whose number the header keeps in
-- 採購單號; saving an order also marks step 6 of each listed job in 製版流程.

-- The order header. 單號 is "YYYMM" and a four-digit serial.
CREATE TABLE "打樣外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10, the employee who sends the order out
    "員工姓名" TEXT,           -- 20
    "晒版代號" TEXT,           -- 10, the plate-exposure staff member named on the order
    "晒版人員" TEXT,           -- 20
    "版數"     TEXT,           -- 10, as typed
    "顏色"     TEXT,           -- 20
    "方式1"    TEXT,           -- no limit (phrases "1-打樣方式" or typed)
    "方式2"    TEXT,           -- no limit (hidden combo, normally empty)
    "紙類"     TEXT,           -- no limit (phrases "2-紙類" or typed)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

-- The order lines. The window copies all columns of a line into its grid by
-- position, so the eight grid columns come first, in grid order.
CREATE TABLE "打樣外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "紙張"     TEXT,            -- 20
    "正色"     TEXT,            -- 10
    "反色"     TEXT,            -- 10
    "特色"     TEXT,            -- 10
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    "單號"     TEXT NOT NULL,   -- 9
    PRIMARY KEY ("單號", "序")
);

-- Print work table of the order form: an order's lines followed by blank rows
-- up to a multiple of six. A print fills and reads it inside one transaction
-- and rolls back, so workstations printing at once never see each other's rows.
CREATE TABLE "打樣外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "紙張"     TEXT,     -- 20
    "正色"     TEXT,     -- 10
    "反色"     TEXT,     -- 10
    "特色"     TEXT,     -- 10
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "打樣外發資料_廠商代號" on "打樣外發資料"("廠商代號");
create index "打樣外發資料_日期" on "打樣外發資料"("日期");
create index "打樣外發資料_採購單號" on "打樣外發資料"("採購單號");
create index "打樣外發明細_工單單號" on "打樣外發明細"("工單單號");
