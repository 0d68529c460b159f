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

-- The billing month of every purchase (採購資料 has none of its own), billed
-- the way a job is, with the vendor's closing day 結帳日: the month of 採購日期,
-- moved on by one month when the closing day is above 0 and the purchase day
-- lies after it (December moves to January of the next year). A six-digit
-- date is read with its leading zero. Without a usable date the month in
-- which the purchase number was drawn (its first five characters) stands in,
-- rather than today's month, so that a purchase's month never drifts.
-- Every payables view takes a purchase's month from here. "All digits" is a text
-- whose digits trimmed away leave nothing, and numbers are zero-padded by hand: the
-- same on every engine.
CREATE VIEW "採購請款年月" AS
SELECT
    p."採購單號" AS "採購單號",
    p."廠商代號" AS "廠商代號",
    CASE
        WHEN length(p.d) = 7 AND trim(p.d, '0123456789') = '' THEN
            CASE
                WHEN p.closing > 0 AND CAST(substr(p.d, 6, 2) AS INTEGER) > p.closing THEN
                    CASE
                        WHEN CAST(substr(p.d, 4, 2) AS INTEGER) >= 12 THEN
                            CASE
                                WHEN CAST(substr(p.d, 1, 3) AS INTEGER) + 1 < 10
                                    THEN '00' || CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                                WHEN CAST(substr(p.d, 1, 3) AS INTEGER) + 1 < 100
                                    THEN '0' || CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                                ELSE CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                            END || '01'
                        WHEN CAST(substr(p.d, 4, 2) AS INTEGER) + 1 < 10
                            THEN substr(p.d, 1, 3) || '0' || CAST(CAST(substr(p.d, 4, 2) AS INTEGER) + 1 AS TEXT)
                        ELSE substr(p.d, 1, 3) || CAST(CAST(substr(p.d, 4, 2) AS INTEGER) + 1 AS TEXT)
                    END
                ELSE substr(p.d, 1, 5)
            END
        WHEN length(substr(p."採購單號", 1, 5)) = 5 AND trim(substr(p."採購單號", 1, 5), '0123456789') = ''
            THEN substr(p."採購單號", 1, 5)
        ELSE ''
    END AS "請款年月"
FROM (
    SELECT
        a."採購單號",
        a."廠商代號",
        CASE WHEN length(trim(coalesce(a."採購日期", ''))) = 6
             THEN '0' || trim(a."採購日期")
             ELSE trim(coalesce(a."採購日期", ''))
        END AS d,
        coalesce((SELECT Val(v."結帳日") FROM "廠商資料" v
                WHERE v."廠商代號" = a."廠商代號"), 0) AS closing
    FROM "採購資料" a
) p;

-- Open receivables: one row per job whose total exceeds what write-offs have
-- posted against it (allowances included), billed in its 請款年月. A job with
-- an empty total or received amount is not open.
CREATE VIEW "製版未銷明細" AS
SELECT
    j."客戶代號"                 AS "客戶代號",
    j."請款年月"                 AS "請款年月",
    j."工單單號"                 AS "工單單號",
    j."收件日期"                 AS "收件日期",
    j."總計"                     AS "應收金額",
    j."已收金額"                 AS "已收金額",
    j."總計" - j."已收金額"      AS "未收金額"
FROM "製版資料" j
WHERE j."總計" - j."已收金額" > 0;

-- Open payables: one row per purchase (outsourcing purchases included) whose
-- total exceeds what write-offs have posted against it, with its billing month.
CREATE VIEW "採購未付明細" AS
SELECT
    p."廠商代號"                 AS "廠商代號",
    m."請款年月"                 AS "請款年月",
    p."採購單號"                 AS "採購單號",
    p."總計"                     AS "應付金額",
    p."已付金額"                 AS "已付金額",
    p."總計" - p."已付金額"      AS "未付金額"
FROM "採購資料" p
JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
WHERE p."總計" - p."已付金額" > 0;

-- The list of receipt documents, one row per document, in number order. 折讓
-- is the sum of the allowances of the document's lines. A document whose
-- customer is gone is still listed, with an empty name.
CREATE VIEW "收款銷帳明細表" AS
SELECT
    h."銷帳單號"  AS "銷帳單號",
    h."客戶代號"  AS "客戶代號",
    coalesce(k."客戶簡稱", '') AS "客戶簡稱",
    h."日期"      AS "日期",
    h."支票金額"  AS "支票金額",
    h."現金"      AS "現金",
    h."合計"      AS "合計",
    (SELECT coalesce(sum(d."折讓金額"), 0) FROM "收款銷帳明細" d
      WHERE d."銷帳單號" = h."銷帳單號") AS "折讓",
    h."收款未銷"  AS "收款未銷"
FROM "收款銷帳資料" h
LEFT JOIN "客戶資料" k ON k."客戶代號" = h."客戶代號"
ORDER BY h."銷帳單號";

-- The list of payment documents, as the receipts.
CREATE VIEW "付款銷帳明細表" AS
SELECT
    h."付款單號"  AS "付款單號",
    h."廠商代號"  AS "廠商代號",
    coalesce(v."廠商簡稱", '') AS "廠商簡稱",
    h."日期"      AS "日期",
    h."支票金額"  AS "支票金額",
    h."現金"      AS "現金",
    h."合計"      AS "合計",
    (SELECT coalesce(sum(d."折讓金額"), 0) FROM "付款銷帳明細" d
      WHERE d."付款單號" = h."付款單號") AS "折讓",
    h."付款未銷"  AS "付款未銷"
FROM "付款銷帳資料" h
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
ORDER BY h."付款單號";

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
