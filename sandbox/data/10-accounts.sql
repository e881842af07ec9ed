-- Accounts, sessions and issued SMS codes. Passwords are PBKDF2-HMAC-SHA256
-- ("pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"), empty for an account made by a code
-- login; session tokens and re-login credentials are kept as SHA-256 hex digests.
CREATE TABLE users (
    uid INTEGER PRIMARY KEY,
    username TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL DEFAULT '',
    mobile TEXT NOT NULL DEFAULT '',
    real_name TEXT NOT NULL DEFAULT '',
    idcard TEXT NOT NULL DEFAULT '',
    nickname TEXT NOT NULL DEFAULT '',
    icon TEXT NOT NULL DEFAULT '',
    tgid TEXT NOT NULL DEFAULT '',
    -- Platform coins with two decimals, as every reply gives them.
    coins TEXT NOT NULL DEFAULT '0.00',
    act_num INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 1,
    integral INTEGER NOT NULL DEFAULT 0,
    chongzhi TEXT NOT NULL DEFAULT '0',
    vip_show_2 INTEGER NOT NULL DEFAULT 0,
    vip_level INTEGER NOT NULL DEFAULT 0,
    invite_type INTEGER NOT NULL DEFAULT 0,
    cancelled INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL DEFAULT 0,
    -- Wrong passwords in a row, and until when password logins are refused after a run of them.
    failed_logins INTEGER NOT NULL DEFAULT 0,
    locked_until INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX users_mobile ON users (mobile);

CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    auth_hash TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    created INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sessions_uid ON sessions (uid);

-- is_check: "1" a number to bind, "2" the account's own number, "3" code login and real name.
CREATE TABLE sms_codes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    mobile TEXT NOT NULL,
    code TEXT NOT NULL,
    is_check TEXT NOT NULL,
    issued INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    -- Wrong codes given for it; it is used up at the fifth.
    tries INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sms_codes_mobile ON sms_codes (mobile);

-- Demo accounts: demo001 / demo123 (bound number, coins, no real name yet) and
-- demo002 / demo456 (real name on record, VIP).
INSERT INTO users (uid, username, password_hash, mobile, nickname, tgid, coins, act_num, level, integral, chongzhi,
    vip_show_2, vip_level)
VALUES (10001, 'demo001',
    'pbkdf2-sha256$10000$cc191f4015cfc5719580195c4f9106e2$deb4531111f6eb35438877fe348237ab9b6fd96258aec8f36878f1f0fa0a9c2d',
    '13800138001', '小试牛刀', '1001', '1000.00', 2, 3, 520, '300', 0, 0);
INSERT INTO users (uid, username, password_hash, mobile, real_name, idcard, nickname, tgid, coins, act_num, level, integral,
    chongzhi, vip_show_2, vip_level)
VALUES (10002, 'demo002',
    'pbkdf2-sha256$10000$b7d31cfb40e2bd9ccb17f56d175e5e94$0c86274d88a9d80f97def4e2dc3dc52d582c4b61fb9c906c60024de56ab8a85f',
    '13800138002', '张三', '11010519491231002X', '老玩家', '1001', '88.50', 5, 8, 3000, '1280', 1, 2);
-- Other players, whose comments and queue places the samples show; they have no password and
-- no number, so nobody logs in as them.
INSERT INTO users (uid, username, nickname) VALUES
    (10003, 'player003', '星际旅人'), (10004, 'player004', '小雨点'), (10005, 'player005', '追风少年'),
    (10006, 'player006', '月下独酌');
