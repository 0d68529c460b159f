-- Staff records: the employee master. Every other table refers to an employee
-- by 員工代號 (usually with the name beside it); 員工姓名 is also the user name
-- of the sign-in. Payroll builds each month's pay record from the rates and
-- fixed amounts kept here.
--
-- Dates are ROC dates "YYYMMDD", empty while not recorded; an employee is in
-- service while 離職日期 is empty or NULL. The amounts and rates are numbers
-- (0 when the box was empty; 加班費3 may be NULL for rows written by Staffbook,
-- read as 0); 特休天數 and 已休天數 stay number texts, read by their leading
-- number.
CREATE TABLE "員工資料" (
    "員工代號"   TEXT NOT NULL,  -- 10
    "員工姓名"   TEXT,           -- 10
    "到職日期"   TEXT,           -- 7
    "身份證號"   TEXT,           -- 15
    "聯絡電話"   TEXT,           -- 20
    "離職日期"   TEXT,           -- 7
    "轉帳帳號"   TEXT,           -- 15
    "出生日期"   TEXT,           -- 7
    "密碼"       TEXT,           -- 20 characters typed; stored as a hash (crypto_pwhash_str, up to 128)
    "行動電話"   TEXT,           -- 15
    "月薪"       NUMERIC,
    "日薪"       NUMERIC,
    "特休天數"   TEXT,           -- number as text
    "已休天數"   TEXT,           -- number as text
    "伙食津貼"   NUMERIC,        -- per day
    "加班伙食"   NUMERIC,        -- per day
    "全勤獎金"   NUMERIC,        -- per month
    "加班費1"    NUMERIC,        -- per hour
    "加班費2"    NUMERIC,        -- per hour
    "加班費3"    NUMERIC,        -- per hour
    "職務加給"   NUMERIC,        -- per month
    "其他加項1"  NUMERIC,        -- caption 自訂加項.加項1
    "其他加項2"  NUMERIC,        -- caption 自訂加項.加項2
    "扣勞保費"   NUMERIC,        -- per month
    "扣健保費"   NUMERIC,        -- per month
    "所得稅"     NUMERIC,        -- per month
    "事假"       NUMERIC,        -- per day
    "病假"       NUMERIC,        -- per day
    "曠職"       NUMERIC,        -- per day
    "遲到扣款"   NUMERIC,        -- per unit of 遲到扣款2
    "遲到扣款2"  TEXT,           -- 1 character, the unit (for example 次)
    "福利金"     NUMERIC,        -- per month
    "停車費"     NUMERIC,        -- per month
    "其他減項1"  NUMERIC,        -- caption 自訂減項.減項1
    "其他減項2"  NUMERIC,        -- caption 自訂減項.減項2
    "通訊地址"   TEXT,           -- 100
    "戶籍地址"   TEXT,           -- 100
    PRIMARY KEY ("員工代號")
);
