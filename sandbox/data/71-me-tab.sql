-- The Me tab: the banners of the extension lists ("get_extend_list", the Me tab's is e_id 43),
-- the announcements ("gonggao_list") and the gift codes ("user_exchange_gift_code").
CREATE TABLE extend_banners (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    e_id TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO extend_banners (e_id, sort, pic, page_type, param) VALUES
    ('43', 1, '{web}/img/banner/104.png', 'vip_center', '{}'),
    ('43', 2, '{web}/img/banner/105.png', 'gold', '{}');

CREATE TABLE announcements (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT '',
    fabutime INTEGER NOT NULL,
    is_newest INTEGER NOT NULL DEFAULT 0
);
INSERT INTO announcements (id, gameid, title, title2, url, fabutime, is_newest) VALUES
    (901, 101, '星河战纪 新服开启公告', '公告', '{web}/page/activity/spring.html', 1718000000, 1),
    (902, 102, '三国点将录 停服维护公告', '公告', '{web}/page/activity/spring.html', 1717000000, 0),
    (903, 0, '平台端午活动', '活动', '{web}/page/activity/spring.html', 1716000000, 0);

-- A code is usable once; its goods: points ("integral", amount points), a voucher ("coupon",
-- amount the coupon id) or membership ("vip", days).
CREATE TABLE gift_codes (
    code TEXT PRIMARY KEY,
    used_by INTEGER NOT NULL DEFAULT 0,
    used_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE gift_code_goods (
    code TEXT NOT NULL REFERENCES gift_codes (code),
    sort INTEGER NOT NULL,
    code_type TEXT NOT NULL CHECK (code_type IN ('integral', 'coupon', 'vip')),
    amount INTEGER NOT NULL DEFAULT 0,
    days INTEGER NOT NULL DEFAULT 0,
    description TEXT NOT NULL,
    PRIMARY KEY (code, sort)
);
INSERT INTO gift_codes (code) VALUES ('VIP7DAYS'), ('POINTS100'), ('COUPON3'), ('BUNDLE3'), ('BUNDLE4');
INSERT INTO gift_code_goods (code, sort, code_type, amount, days, description) VALUES
    ('VIP7DAYS', 1, 'vip', 0, 7, '会员体验卡7天'),
    ('POINTS100', 1, 'integral', 100, 0, '积分×100'),
    ('COUPON3', 1, 'coupon', 2306, 0, '新人礼券 满6减3'),
    ('BUNDLE3', 1, 'integral', 50, 0, '积分×50'),
    ('BUNDLE3', 2, 'coupon', 2306, 0, '新人礼券 满6减3'),
    ('BUNDLE3', 3, 'vip', 0, 3, '会员体验卡3天'),
    ('BUNDLE4', 1, 'integral', 10, 0, '积分×10'),
    ('BUNDLE4', 2, 'integral', 20, 0, '积分×20'),
    ('BUNDLE4', 3, 'coupon', 2306, 0, '新人礼券 满6减3'),
    ('BUNDLE4', 4, 'vip', 0, 1, '会员体验卡1天');
