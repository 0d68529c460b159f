-- The open jobs and purchases of a party, under the views' own condition: the open-balance
-- lookups ask of every party whether it has one, and the open items list a party's.
create index "製版資料_未收_客戶代號" on "製版資料"("客戶代號") where "總計" - "已收金額" > 0;
create index "採購資料_未付_廠商代號" on "採購資料"("廠商代號") where "總計" - "已付金額" > 0;
