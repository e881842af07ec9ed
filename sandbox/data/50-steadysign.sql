-- The stable edition (the client's signed build, bought per account): its offer on the
-- purchase page, the order each pay channel answers with, and the orders placed.

-- The offer of "ios_purchase_page": price in yuan, the channels in display order, the three
-- selling points ([title, text] each) and the exchange rates, the last three as JSON.
CREATE TABLE steadysign_offer (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    amount TEXT NOT NULL,
    pay_sort TEXT NOT NULL,
    tips TEXT NOT NULL,
    rate_arr TEXT NOT NULL
);

INSERT INTO steadysign_offer (id, amount, pay_sort, tips, rate_arr) VALUES (1, '15',
    '["2","3","8","1","5","4","7","51"]',
    '[["购买安装即可获得优惠券","安装登录后即送5元无门槛优惠券。"],["游戏更多，更稳定","告别游戏掉签烦恼，体验更稳定，助你畅玩无忧。"],["安装方便，体验流畅","购买之日起30天内无限次下载。"]]',
    '{"PHP_CNY":"0.133386","LAK_CNY":"0.000752","BUK_CNY":"0.004794","BRL_CNY":"1.255558","TWD_CNY":"0.21111","USD_CNY":"6.53068","MYR_CNY":"1.56780","SGD_CNY":"4.76563","THB_CNY":"0.19884","VND_CNY":"0.00028","IDR_CNY":"0.00045","HKD_CNY":"0.83554","CNY_HKD":"1.19384","CNY_IDR":"2220.96158","CNY_MYR":"0.63624","CNY_SGD":"0.20931","CNY_THB":"5.01662","CNY_TWD":"4.72503","CNY_USD":"0.15274","CNY_VND":"3560.76316"}');

-- How each channel's order is answered: 'alipay' carries "pay_str" (the Alipay client's order
-- text), 'cashier' the cashier app's "package", "wx_url" and "wx_plug_url", 'web' a "pay_url";
-- the order's addresses get "?paytype=<channel>&out_trade_no=<order>". A channel without a row
-- is refused.
CREATE TABLE steadysign_channels (
    paytype TEXT PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('alipay', 'cashier', 'web')),
    package TEXT NOT NULL DEFAULT '',
    wx_url TEXT NOT NULL DEFAULT '',
    wx_plug_url TEXT NOT NULL DEFAULT '',
    pay_url TEXT NOT NULL DEFAULT ''
);

INSERT INTO steadysign_channels (paytype, kind, package, wx_url, wx_plug_url, pay_url) VALUES
    ('2', 'alipay', '', '', '', ''),
    ('3', 'cashier', 'zenthocashier', '{web}/pay/edition.html',
     'itms-services://?action=download-manifest&url={web}/download/manifest.plist', ''),
    ('8', 'web', '', '', '', '{web}/pay/edition.html'),
    ('1', 'web', '', '', '', '{web}/pay/edition.html'),
    ('4', 'web', '', '', '', '{web}/pay/edition.html'),
    ('5', 'web', '', '', '', '{web}/pay/edition.html'),
    ('6', 'web', '', '', '', '{web}/pay/edition.html'),
    ('7', 'web', '', '', '', '{web}/pay/edition.html'),
    ('51', 'web', '', '', '', '{web}/pay/edition.html');

-- Orders per user and channel; paid is set by the payment provider (a test switch here), and a
-- user with a paid order holds the edition ("ios_personal_pop").
CREATE TABLE steadysign_orders (
    id INTEGER PRIMARY KEY,
    out_trade_no TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    paytype TEXT NOT NULL,
    currency_code TEXT NOT NULL,
    amount TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX steadysign_orders_uid ON steadysign_orders (uid, paid);
