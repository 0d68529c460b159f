-- Receivables and payables: receipt write-off documents (money received from a
-- customer, written off against the customer's job orders) and payment
-- write-off documents (money paid to a vendor, written off against the
-- vendor's purchases), one design with two sets of tables; the open items
-- that a new document lists, and the lists of documents that the windows print.
--
-- Saving a document posts its lines' write-offs and allowances into
-- 製版資料.已收金額 or 採購資料.已付金額; 原本次沖帳 and 原折讓金額 of a line
-- record what is posted. Amounts are whole currency units held as doubles.

-- Receipt documents. 銷帳單號 is "YYYMMDD" and a three-digit serial.
CREATE TABLE "收款銷帳資料" (
    "銷帳單號" TEXT NOT NULL CHECK (length("銷帳單號") > 0),  -- 10
    "客戶代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD
    "支票金額" DOUBLE PRECISION,
    "支票號碼" TEXT,           -- 14
    "到期日"   TEXT,           -- 7, ROC date YYYMMDD, not validated
    "入帳銀行" TEXT,           -- 20, the bank's name
    "現金"     DOUBLE PRECISION,
    "合計"     DOUBLE PRECISION,           -- 支票金額 + 現金
    "請款年月" TEXT,           -- 5, month whose open items were listed; empty for all months
    "備註"     TEXT,           -- 250
    "收款未銷" DOUBLE PRECISION,           -- the part of 合計 the lines do not absorb
    "總未收款" DOUBLE PRECISION,           -- still open over the lines after this document
    PRIMARY KEY ("銷帳單號")
);

-- Receipt lines, one per job order. The window loads all columns of a line
-- into grid columns 1-12 by position, so the order binds.
CREATE TABLE "收款銷帳明細" (
    "請款年月"   TEXT,            -- 5, billing month of the job
    "工單單號"   TEXT,            -- 9
    "應收金額"   DOUBLE PRECISION,            -- as listed when the line was taken in
    "已收金額"   DOUBLE PRECISION,            -- as listed then
    "未收金額"   DOUBLE PRECISION,            -- as listed then
    "本次沖帳"   DOUBLE PRECISION,
    "折讓金額"   DOUBLE PRECISION,
    "原資料"     TEXT,            -- 1, "Y" on every stored line
    "原本次沖帳" DOUBLE PRECISION,            -- the 本次沖帳 posted into the job
    "原折讓金額" DOUBLE PRECISION,            -- the 折讓金額 posted into the job
    "序"         INTEGER NOT NULL, -- 1..n in grid order
    "銷帳單號"   TEXT NOT NULL,   -- 10
    PRIMARY KEY ("銷帳單號", "序")
);

-- Payment documents: the columns of the receipt documents under the payment
-- names.
CREATE TABLE "付款銷帳資料" (
    "付款單號" TEXT NOT NULL CHECK (length("付款單號") > 0),  -- 10
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD
    "支票金額" DOUBLE PRECISION,
    "支票號碼" TEXT,           -- 14
    "到期日"   TEXT,           -- 7, ROC date YYYMMDD, not validated
    "付款銀行" TEXT,           -- 20, the bank's name
    "現金"     DOUBLE PRECISION,
    "合計"     DOUBLE PRECISION,           -- 支票金額 + 現金
    "請款年月" TEXT,           -- 5, month whose open items were listed; empty for all months
    "備註"     TEXT,           -- 250
    "付款未銷" DOUBLE PRECISION,           -- the part of 合計 the lines do not absorb
    "總未付款" DOUBLE PRECISION,           -- still open over the lines after this document
    PRIMARY KEY ("付款單號")
);

-- Payment lines, one per purchase; column order binds as for the receipts.
-- The purchase and outsourcing windows refuse to change a purchase that a
-- line names.
CREATE TABLE "付款銷帳明細" (
    "請款年月"   TEXT,            -- 5, billing month of the purchase
    "採購單號"   TEXT,            -- 9
    "應付金額"   DOUBLE PRECISION,
    "已付金額"   DOUBLE PRECISION,
    "未付金額"   DOUBLE PRECISION,
    "本次沖帳"   DOUBLE PRECISION,
    "折讓金額"   DOUBLE PRECISION,
    "原資料"     TEXT,            -- 1, "Y" on every stored line
    "原本次沖帳" DOUBLE PRECISION,            -- the 本次沖帳 posted into the purchase
    "原折讓金額" DOUBLE PRECISION,            -- the 折讓金額 posted into the purchase
    "序"         INTEGER NOT NULL, -- 1..n in grid order
    "付款單號"   TEXT NOT NULL,   -- 10
    PRIMARY KEY ("付款單號", "序")
);

-- Work table through which a new receipt lists its open items; the columns of
-- 製版未銷明細. The window fills and reads it inside one transaction and rolls
-- back, so workstations never see each other's rows.
CREATE TABLE "收款銷帳資料_暫存" (
    "請款年月" TEXT,     -- 5
    "工單單號" TEXT,     -- 9
    "收件日期" TEXT,     -- 7, ROC date YYYMMDD
    "應收金額" NUMERIC,
    "已收金額" NUMERIC,
    "未收金額" NUMERIC
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "收款銷帳資料_客戶代號" on "收款銷帳資料"("客戶代號");
create index "收款銷帳資料_日期" on "收款銷帳資料"("日期");
create index "收款銷帳資料_請款年月" on "收款銷帳資料"("請款年月");
create index "收款銷帳明細_工單單號" on "收款銷帳明細"("工單單號");
create index "收款銷帳明細_請款年月" on "收款銷帳明細"("請款年月");
create index "付款銷帳資料_廠商代號" on "付款銷帳資料"("廠商代號");
create index "付款銷帳資料_日期" on "付款銷帳資料"("日期");
create index "付款銷帳資料_請款年月" on "付款銷帳資料"("請款年月");
create index "付款銷帳明細_採購單號" on "付款銷帳明細"("採購單號");
create index "付款銷帳明細_請款年月" on "付款銷帳明細"("請款年月");
