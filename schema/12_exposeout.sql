-- Outsourced plate exposure.
--
-- An exposure order (晒版外發資料, lines in 晒版外發明細) sends the exposure of job plate
-- lines to an outside vendor. Each line names one plate line of a job (工單單號 + 工單序
-- = 製版明細.工單單號 + 序); saving the order sets that plate line's 晒版外發, and an order
-- whose 合計 is above 0 is mirrored as a purchase in 採購資料/採購明細. 晒版外發單 is the
-- print work table, refilled by every print and read back through 晒版外發單查詢 inside
-- one transaction.

CREATE TABLE "晒版外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),   -- 9; "YYYMM" + 4-digit serial
    "廠商代號" TEXT,               -- 10
    "日期"     TEXT,               -- 7; ROC date, may be empty
    "金額"     DOUBLE PRECISION,
    "員工代號" TEXT,               -- 10
    "員工姓名" TEXT,               -- 20
    "備註"     TEXT,               -- 40
    "合計"     DOUBLE PRECISION,
    "稅額"     INTEGER,            -- whole: 合計 × the vendor's rate ÷ 100, rounded
    "總計"     DOUBLE PRECISION,
    "採購單號" TEXT,               -- 9; Null while 合計 is not above 0
    PRIMARY KEY ("單號")
);

-- The first twelve columns are the line grid's columns in grid order: a stored order is
-- loaded into the grid by position.
CREATE TABLE "晒版外發明細" (
    "工單單號" TEXT,               -- 9
    "工單序"   INTEGER,            -- 序 of the job's plate line in 製版明細
    "印件名稱" TEXT,               -- 100
    "拼版方式" TEXT,               -- 50
    "版材"     TEXT,               -- 20
    "印刷廠"   TEXT,               -- 20; the printing house's 廠商簡稱
    "版數"     DOUBLE PRECISION,
    "單價"     DOUBLE PRECISION,
    "小計"     DOUBLE PRECISION,
    "備註"     TEXT,               -- 50
    "廠商代號" TEXT,               -- 10; the printing house
    "結案"     TEXT,               -- 1; "Y" settled by this order
    "序"       INTEGER NOT NULL,
    "單號"     TEXT NOT NULL,      -- 9
    PRIMARY KEY ("單號", "序")
);

-- Text copies of the lines; blank filler rows carry only 單號 and 序.
CREATE TABLE "晒版外發單" (
    "單號"     TEXT,               -- 9
    "序"       INTEGER,
    "工單單號" TEXT,               -- 9
    "工單序"   TEXT,
    "印件名稱" TEXT,               -- 100
    "拼版方式" TEXT,               -- 50
    "版材"     TEXT,               -- 20
    "印刷廠"   TEXT,               -- 20
    "版數"     TEXT,
    "備註"     TEXT,               -- 50
    "廠商代號" TEXT                -- 10
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "晒版外發資料_廠商代號" on "晒版外發資料"("廠商代號");
create index "晒版外發資料_日期" on "晒版外發資料"("日期");
create index "晒版外發資料_採購單號" on "晒版外發資料"("採購單號");
create index "晒版外發明細_工單單號" on "晒版外發明細"("工單單號");
-- An order's lines name plate lines by job number and plate line number.
create index "晒版外發明細_工單單號_工單序" on "晒版外發明細"("工單單號", "工單序");
-- The vendor rename and the delete check find a printing plant's plate lines.
create index "晒版外發明細_廠商代號" on "晒版外發明細"("廠商代號");
