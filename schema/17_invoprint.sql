-- Invoice printing: the uniform invoices the shop issues (a header and at most
-- four lines each), the print work table and the view the invoice form reads,
-- and the print offsets of the pre-printed forms.

-- One row per uniform invoice. Unlike every other date of the suite, 建檔日期
-- is written "YYY-MM-DD".
CREATE TABLE "Invoprint" (
    "發票號碼" TEXT NOT NULL CHECK (length("發票號碼") > 0),  -- 10, two letters and eight digits
    "建檔日期" TEXT,           -- 10, "YYY-MM-DD"
    "發票月份" TEXT,           -- 7, YYY + odd month + even month
    "建檔時間" TEXT,           -- "hh:mm"
    "客戶代號" TEXT,           -- 10
    "客戶全銜" TEXT,           -- 50
    "統一編號" TEXT,           -- 15
    "課稅別"   TEXT,           -- "應稅", "零稅率" or "免稅"
    "作廢"     TEXT,           -- "N" valid, "Y" void
    "請款年月" TEXT,           -- 5, YYYMM
    "合計"     NUMERIC,        -- sum of the line amounts, whole units
    "稅額"     NUMERIC,
    "總計"     NUMERIC,
    "備註1"    TEXT,           -- 50
    "備註2"    TEXT,           -- 50
    "備註3"    TEXT,           -- 50
    "列印"     TEXT,           -- "Y" once printed; every save writes "N"
    PRIMARY KEY ("發票號碼")
);

-- The lines of an invoice, at most four. The window copies a line into its
-- grid by position, so the five grid columns come first.
CREATE TABLE "發票明細" (
    "品名代號" TEXT,            -- 20, 品名資料.品名代號
    "發票品名" TEXT,            -- 50
    "數量"     DOUBLE PRECISION,            -- two decimals
    "單價"     NUMERIC,         -- three decimals
    "金額"     NUMERIC,         -- whole units
    "序"       INTEGER NOT NULL, -- 1..4 in grid order
    "發票號碼" TEXT NOT NULL,   -- 10
    PRIMARY KEY ("發票號碼", "序")
);

-- Print work table: the lines of the printed invoices as text, each invoice
-- filled up with empty rows to a multiple of four. A print fills and reads it
-- inside one transaction, so workstations never see each other's rows.
CREATE TABLE "發票明細報表" (
    "發票號碼" TEXT,     -- 10
    "序"       INTEGER,  -- 1, 2, … within the invoice
    "品名代號" TEXT,     -- 20
    "發票品名" TEXT,     -- 50
    "數量"     TEXT,     -- plain decimal text; empty on a filler row
    "單價"     TEXT,
    "金額"     TEXT
);

-- Print offsets of the invoice forms, at most one row, in twips. Without a row
-- (or with an empty value) the print uses "400" for the top and "0" for the left.
CREATE TABLE "發票設定" (
    "上邊界" TEXT,  -- 8, digits
    "左邊界" TEXT   -- 8, digits
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "Invoprint_客戶代號" on "Invoprint"("客戶代號");
create index "Invoprint_請款年月" on "Invoprint"("請款年月");
create index "Invoprint_建檔日期" on "Invoprint"("建檔日期");
create index "Invoprint_發票月份_發票號碼" on "Invoprint"("發票月份", "發票號碼");
