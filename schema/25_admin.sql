-- Administration and company settings: the users with their rights, the
-- account subjects, the company card and the default quotation remark.
--
-- A new database holds no user: the program creates the first administrator
-- on its first start, with a password the operator chooses.

-- One row per user. The user list reads the rows by column position, so the
-- column order matters. 管理者 is "Y" for an administrator, "N" otherwise; the
-- eleven area flags, in catalogue order, are "0" (nothing of the area
-- allowed), "1" (everything) or "2" (some), an empty flag counting as open.
-- 使用者 is by convention an employee's name (員工資料.員工姓名).
-- 密碼 never holds the password itself but its salted hash (crypto_pwhash_str).
CREATE TABLE "使用者資料" (
    "管理者"       TEXT,           -- 1
    "使用者"       TEXT NOT NULL,  -- 10 (employee names)
    "密碼"         TEXT,           -- 15 characters typed; stored as a hash, up to 128
    "製版作業權限" TEXT,           -- 1
    "生產管理權限" TEXT,           -- 1
    "帳務管理權限" TEXT,           -- 1
    "物料管理權限" TEXT,           -- 1
    "基本資料權限" TEXT,           -- 1
    "報價作業權限" TEXT,           -- 1
    "外發作業權限" TEXT,           -- 1
    "其它管理權限" TEXT,           -- 1
    "薪資作業權限" TEXT,           -- 1
    "發票作業權限" TEXT,           -- 1
    "系統維護權限" TEXT,           -- 1
    PRIMARY KEY ("使用者")
);

-- The detailed rights, one row per user, read and written by name. For each
-- area the state of its box in the user editor ("1" ticked, "0" not; it decides
-- no right) and its detail string: character n is "1" when function n of the
-- area is allowed, "0" when refused. A string shorter than n allows function n;
-- an empty string refuses every function of the area; a user without a row
-- here has no function allowed. The editor writes as many characters as the
-- area has functions, the database upgrade 20.
CREATE TABLE "使用者資料明細" (
    "使用者"       TEXT NOT NULL,  -- as 使用者資料.使用者
    "製版作業"     TEXT,  -- 1
    "生產管理"     TEXT,  -- 1
    "帳務管理"     TEXT,  -- 1
    "物料管理"     TEXT,  -- 1
    "基本資料"     TEXT,  -- 1
    "報價作業"     TEXT,  -- 1
    "外發作業"     TEXT,  -- 1
    "其它管理"     TEXT,  -- 1
    "薪資作業"     TEXT,  -- 1
    "發票作業"     TEXT,  -- 1
    "系統維護"     TEXT,  -- 1
    "製版作業細部" TEXT,  -- 20
    "生產管理細部" TEXT,  -- 20
    "帳務管理細部" TEXT,  -- 20
    "物料管理細部" TEXT,  -- 20
    "基本資料細部" TEXT,  -- 20
    "報價作業細部" TEXT,  -- 20
    "外發作業細部" TEXT,  -- 20
    "其它管理細部" TEXT,  -- 20
    "薪資作業細部" TEXT,  -- 20
    "發票作業細部" TEXT,  -- 20
    "系統維護細部" TEXT,  -- 20
    PRIMARY KEY ("使用者")
);

-- Account subjects. The expense and income vouchers copy the subject's name
-- into their lines and keep no code, so a rename or delete leaves them as is.
CREATE TABLE "科目資料" (
    "代號" TEXT NOT NULL,  -- 10
    "科目" TEXT,           -- 50
    PRIMARY KEY ("代號")
);

-- The company card: the shop's own identity as every print-out shows it. Only
-- the first row counts (a plain selection's first row); the window changes it
-- in place and adds it while the table is empty. Most prints need the row, but
-- a new database starts without one: the card is filled in once at set-up.
CREATE TABLE "Companycard" (
    "公司名稱" TEXT,  -- 36
    "請款名稱" TEXT,  -- 30, heading of the billing statements
    "公司地址" TEXT,  -- 80
    "電話"     TEXT,  -- 19
    "傳真"     TEXT,  -- 19
    "統一編號" TEXT,  -- 14
    "稅籍編號" TEXT   -- 14
);

-- The remark every new quotation starts with (any number of lines, no length
-- limit). The window keeps exactly one row; no row means an empty remark.
CREATE TABLE "Remarkpresets" (
    "備註" TEXT
);
