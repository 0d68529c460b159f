-- Invoice registers: the uniform invoices received from vendors and issued to
-- customers, with their tax and totals, and the invoice rolls (the first
-- number of every roll of 250 numbers of each two-month period) from which the
-- invoice printing draws its numbers.

-- Invoices received from vendors. 廠商簡稱 is a copy taken at saving, which
-- the vendor rename keeps in step.
CREATE TABLE "Vendinvoice" (
    "發票號碼" TEXT NOT NULL CHECK (length("發票號碼") > 0),  -- 10
    "發票日期" TEXT,           -- 7, ROC date YYYMMDD
    "廠商代號" TEXT,           -- 10, empty when no vendor was confirmed
    "廠商簡稱" TEXT,           -- 廠商資料.廠商簡稱 at saving (15)
    "金額"     DOUBLE PRECISION,           -- 10 digits typed; before tax
    "發票稅額" DOUBLE PRECISION,           -- 10 digits typed
    "發票總額" DOUBLE PRECISION,           -- 10 digits typed
    "說明"     TEXT,           -- 50
    PRIMARY KEY ("發票號碼")
);

-- Invoices issued to customers. 客戶簡稱 is a copy taken at saving; a
-- customer rename rewrites only the code.
CREATE TABLE "Clientinvoice" (
    "發票號碼" TEXT NOT NULL CHECK (length("發票號碼") > 0),  -- 10
    "發票日期" TEXT,           -- 7, ROC date YYYMMDD
    "客戶代號" TEXT,           -- 10, empty when no customer was confirmed
    "客戶簡稱" TEXT,           -- 客戶資料.客戶簡稱 at saving (15)
    "金額"     DOUBLE PRECISION,           -- 10 digits typed; before tax
    "發票稅額" DOUBLE PRECISION,           -- 10 digits typed
    "發票總額" DOUBLE PRECISION,           -- 10 digits typed
    "說明"     TEXT,           -- 50
    PRIMARY KEY ("發票號碼")
);

-- One row per invoice roll; a period has as many rows as the shop has rolls
-- for it. No key: the editor writes its grid back whole, blanks and
-- duplicates included. The editor loads the rows by position.
CREATE TABLE "Invoicemonths" (
    "發票月份" TEXT,  -- 7, YYY + odd month + even month
    "發票號碼" TEXT   -- 10, first number of the roll: two letters and eight digits
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "Clientinvoice_客戶代號" on "Clientinvoice"("客戶代號");
create index "Clientinvoice_發票日期" on "Clientinvoice"("發票日期");
create index "Vendinvoice_廠商代號" on "Vendinvoice"("廠商代號");
create index "Vendinvoice_發票日期" on "Vendinvoice"("發票日期");
-- Paging in date order and the newest-first list: date and number together.
create index "Clientinvoice_發票日期_發票號碼" on "Clientinvoice"("發票日期", "發票號碼");
create index "Vendinvoice_發票日期_發票號碼" on "Vendinvoice"("發票日期", "發票號碼");
-- The invoice register and the proposed invoice number read the rolls of one period.
create index "Invoicemonths_發票月份" on "Invoicemonths"("發票月份");
