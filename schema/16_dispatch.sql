-- Plate dispatch: delivery notes for the printing plates sent to a printing
-- plant, each naming one plate line of a job order; the view of the plate
-- lines still waiting to go out, and the view the delivery note prints from.
--
-- Saving a note marks its plate line 製版明細.送版 "Y".

-- One row per delivery note. 單號 is "YYYMM" of the saving day and a
-- four-digit serial.
CREATE TABLE "送版資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "工單單號" TEXT,           -- 9, may be empty
    "序"       INTEGER,        -- 製版明細.序 of the sent plate line; 0 when none was chosen
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "廠商代號" TEXT,           -- 10, the printing plant
    "聯絡電話" TEXT,           -- 20
    "傳真號碼" TEXT,           -- 20
    "地址"     TEXT,           -- 80
    "客戶代號" TEXT,           -- 10
    "版數"     TEXT,           -- 10, free text
    "附樣"     TEXT,           -- no limit (phrases "B-附樣" or typed)
    "品名"     TEXT,           -- 40
    "送達時間" TEXT,           -- 20, free text
    "備註"     TEXT,           -- 100
    PRIMARY KEY ("單號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "送版資料_工單單號" on "送版資料"("工單單號");
create index "送版資料_日期" on "送版資料"("日期");
create index "送版資料_廠商代號" on "送版資料"("廠商代號");
create index "送版資料_客戶代號" on "送版資料"("客戶代號");
