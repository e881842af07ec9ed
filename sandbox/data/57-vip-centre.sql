-- The membership centre ("user_vip_center_v2"): its pay channels and rates in one row; the
-- rates are the client's launch defaults.
CREATE TABLE vip_centre (
    id INTEGER PRIMARY KEY,
    pay_sort TEXT NOT NULL,
    rate_arr TEXT NOT NULL
);
INSERT INTO vip_centre (id, pay_sort, rate_arr) VALUES (1, '["2","3","8","1","5","4","7","51"]',
    '{"PHP_CNY":"0.133386","LAK_CNY":"0.000752","BUK_CNY":"0.004794","BRL_CNY":"1.255558","TWD_CNY":"0.21111","USD_CNY":"6.53068","MYR_CNY":"1.56780","SGD_CNY":"4.76563","THB_CNY":"0.19884","VND_CNY":"0.00028","IDR_CNY":"0.00045","HKD_CNY":"0.83554","CNY_HKD":"1.19384","CNY_IDR":"2220.96158","CNY_MYR":"0.63624","CNY_SGD":"0.20931","CNY_THB":"5.01662","CNY_TWD":"4.72503","CNY_USD":"0.15274","CNY_VND":"3560.76316"}');

-- The daily member reward ("get_vip_ptb"): one claim per user and day (midnight UTC+8), with
-- the kind claimed ("1" 5 coins, "2" a 5-yuan voucher, "3" a 3-yuan voucher).
CREATE TABLE vip_ptb_claims (
    uid INTEGER NOT NULL,
    day INTEGER NOT NULL,
    typeid TEXT NOT NULL,
    PRIMARY KEY (uid, day)
);

-- The member-day rebates: what a user collected on a member day (a Tuesday, its midnight UTC+8
-- in `day`) and whether it was claimed. demo002 has 22.50 on Tuesday 2024-03-05.
CREATE TABLE vip_day_rebates (
    uid INTEGER NOT NULL,
    day INTEGER NOT NULL,
    total TEXT NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (uid, day)
);
INSERT INTO vip_day_rebates (uid, day, total) VALUES (10002, 1709568000, '22.50');

-- The purchase records of "user_vip_record"; a paid membership order adds one.
CREATE TABLE vip_records (
    id INTEGER PRIMARY KEY,
    uid INTEGER NOT NULL,
    addtime INTEGER NOT NULL,
    remarks TEXT NOT NULL,
    expiry_time TEXT NOT NULL
);
CREATE INDEX vip_records_uid ON vip_records (uid, id);
INSERT INTO vip_records (uid, addtime, remarks, expiry_time) VALUES
    (10002, 1703980800, 'PLUS会员季卡', '90'),
    (10002, 1706745600, 'PLUS会员年卡', '360');
