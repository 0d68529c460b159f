-- Defect records: errors in the work on a job order that forced a step to be
-- done again, with the operator who caused it, who handled it, the loss and
-- the operator's share of it, how it was handled and how the work is to
-- improve; and the view through which the printed record and the report
-- centre's defect lists read them.

-- One row per defect record. 單號 is "YYYMM" and a four-digit serial.
CREATE TABLE "錯誤記錄資料" (
    "單號"         TEXT NOT NULL CHECK (length("單號") > 0),  -- 10 (box); numbers have 9
    "日期"         TEXT,           -- 7, ROC date YYYMMDD
    "作業人員代號" TEXT,           -- 10, the operator who caused the defect
    "作業人員"     TEXT,           -- that operator's 員工姓名 (10)
    "工單單號"     TEXT,           -- 9
    "客戶代號"     TEXT,           -- 10
    "部門"         TEXT,           -- no limit (phrases "3-部門" or typed)
    "品名"         TEXT,           -- 40
    "處理人員"     TEXT,           -- 20, 員工姓名 of the employee who handled it
    "處理人員代號" TEXT,           -- 10
    "損失金額"     NUMERIC,        -- 10 characters typed; whole units, 0 when empty
    "個人負擔"     NUMERIC,        -- 10 characters typed; whole units, 0 when empty
    "處理方式1"    TEXT,           -- 255
    "處理方式2"    TEXT,           -- 255
    "處理方式3"    TEXT,           -- 255
    "改進方式1"    TEXT,           -- 255
    "改進方式2"    TEXT,           -- 255
    "改進方式3"    TEXT,           -- 255
    "結果1"        TEXT,           -- 1, "1" 重輸出 done, "0" not
    "結果2"        TEXT,           -- 1, 重晒版
    "結果3"        TEXT,           -- 1, 重分色
    "結果4"        TEXT,           -- 1, 重印
    "結果5"        TEXT,           -- 1, 重打樣
    "結果6"        TEXT,           -- 1, 重拼版
    "結果7"        TEXT,           -- 1, 重入圖輸出
    "結果8"        TEXT,           -- 1, 重噴墨
    PRIMARY KEY ("單號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "錯誤記錄資料_日期" on "錯誤記錄資料"("日期");
create index "錯誤記錄資料_工單單號" on "錯誤記錄資料"("工單單號");
create index "錯誤記錄資料_客戶代號" on "錯誤記錄資料"("客戶代號");

-- Indexes of the employee references: a rename of an employee and the check before a
-- delete find the rows that name the employee.
create index "錯誤記錄資料_作業人員代號" on "錯誤記錄資料"("作業人員代號");
create index "錯誤記錄資料_處理人員代號" on "錯誤記錄資料"("處理人員代號");
