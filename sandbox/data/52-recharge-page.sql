-- The recharge page's pay configuration ("pay_gold_page"): one row per setting, as JSON text
-- (lists and records) or plain text; the reply takes every row. Lists of amounts per currency,
-- the payment-day rules ("#"-separated lines), the rates, the pay modes and the promotions.
CREATE TABLE recharge_page_settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    is_json INTEGER NOT NULL DEFAULT 0
);

INSERT INTO recharge_page_settings (name, value, is_json) VALUES
    ('cny', '[10, 30, 50, 100, 300, 500, 1000, 2000]', 1),
    ('credit', '[5, 10, 20, 50, 100, 200]', 1),
    ('hkd', '[50, 100, 200, 500, 1000]', 1),
    ('idr', '[50000, 100000, 200000, 500000]', 1),
    ('myr', '[10, 30, 50, 100, 200]', 1),
    ('sgd', '[5, 10, 20, 50, 100]', 1),
    ('thb', '[100, 300, 500, 1000]', 1),
    ('twd', '[150, 300, 500, 1000, 2000]', 1),
    ('usd', '[5, 10, 20, 50, 100]', 1),
    ('vnd', '[50000, 100000, 200000, 500000]', 1),
    ('brl', '[10, 20, 50, 100]', 1),
    ('buk', '[5000, 10000, 20000]', 1),
    ('lak', '[50000, 100000, 200000]', 1),
    ('php', '[100, 200, 500, 1000]', 1),
    ('rate_arr', '{"PHP_CNY":"0.1250","LAK_CNY":"0.00033","BUK_CNY":"0.0034","BRL_CNY":"1.4200","TWD_CNY":"0.21111",'
        || '"USD_CNY":"7.1000","MYR_CNY":"1.5400","SGD_CNY":"5.2800","THB_CNY":"0.2000","VND_CNY":"0.00029",'
        || '"IDR_CNY":"0.00045","HKD_CNY":"0.9100","CNY_HKD":"1.0990","CNY_IDR":"2222","CNY_MYR":"0.6500",'
        || '"CNY_SGD":"0.1890","CNY_THB":"5.0000","CNY_TWD":"4.7370","CNY_USD":"0.1408","CNY_VND":"3448"}', 1),
    ('recommend_text', '活动期间(PLUS会员)使用此支付储值#单笔100 ~ 499代币，立返(5%代币)；#单笔500 ~ 999代币，立返(7%代币)；'
        || '#单笔1000及以上代币，立返(10%代币)；#(非PLUS会员)单笔100及以上代币立返(4.8%代币)。#以上活动，不限次数。', 0),
    ('payment_days_ptb_mount', '0', 0),
    ('slider_ex', '[{"slider_id":"1","pic":"{web}/img/banner/103.png","page_type":"vip_center","jump_target":"",'
        || '"goods_id":"1","goods_title":"PLUS会员"},{"slider_id":"1","pic":"{web}/img/banner/104.png",'
        || '"page_type":"coupon","jump_target":"","goods_id":"2","goods_title":"代金券礼包"},'
        || '{"slider_id":"2","pic":"{web}/img/banner/106.png"}]', 1),
    ('ad_list', '[{"appid":"1","page_type":"gameinfo","param":{"gameid":"101","game_type":"1","target_url":""},'
        || '"content":"2001","pic":"{web}/img/banner/101.png"}]', 1),
    ('recommend_ex', '[{"num_id":"1","paytype_1":"2","paytype_2":"5"}]', 1),
    ('pay_sort', '["2","3","5"]', 1),
    ('wx_pay_type', 'h5', 0),
    ('ali_pay_type', 'app', 0),
    ('paypal_show', '2', 0),
    ('mol_show', '1', 0),
    ('p99pay_show', '0', 0),
    ('default_amount_index', '3', 0),
    ('coupon_intro', '储值满68代币可获得代金券，代金券仅限BT游戏使用。', 0);

-- The users' last pay methods, newest first (pay_recommend_arr), and their saved bank cards.
CREATE TABLE recharge_recent_methods (
    uid INTEGER NOT NULL,
    position INTEGER NOT NULL,
    currency_code TEXT NOT NULL,
    paytype TEXT NOT NULL,
    paytype_code_id TEXT NOT NULL,
    is_success_pay TEXT NOT NULL DEFAULT '1',
    PRIMARY KEY (uid, position)
);
INSERT INTO recharge_recent_methods (uid, position, currency_code, paytype, paytype_code_id) VALUES
    (10002, 1, '0', '7', '302'),
    (10002, 2, 'CNY', '2', '0');

CREATE TABLE bank_cards (
    id INTEGER PRIMARY KEY,
    uid INTEGER NOT NULL,
    bank_id TEXT NOT NULL,
    bank_name TEXT NOT NULL,
    acc_type TEXT NOT NULL,
    account_number TEXT NOT NULL,
    real_name TEXT NOT NULL,
    idcard TEXT NOT NULL,
    mobile TEXT NOT NULL
);
INSERT INTO bank_cards (id, uid, bank_id, bank_name, acc_type, account_number, real_name, idcard, mobile) VALUES
    (1, 10002, 'ICBC', '工商银行', '1', '6222020200112233445', '张三', '11010519491231002X', '13800138002');

-- Users whose payments failed often enough to be shown the help page.
CREATE TABLE failed_pay_users (
    uid INTEGER PRIMARY KEY
);
