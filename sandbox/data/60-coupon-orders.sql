-- Coupon packs sold on the purchase service page ("/index.php/Couponpurchase/payDo" on the web
-- host): the packs by goods_id with their price in yuan, and one row per order with its user,
-- the channel and currency as asked and whether it is paid. Unpaid orders are bounded per user.
CREATE TABLE coupon_goods (
    goods_id TEXT PRIMARY KEY,
    title TEXT NOT NULL,
    total TEXT NOT NULL
);
INSERT INTO coupon_goods (goods_id, title, total) VALUES
    ('2', '代金券礼包', '30');

CREATE TABLE coupon_orders (
    id INTEGER PRIMARY KEY,
    out_trade_no TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    goods_id TEXT NOT NULL,
    paytype TEXT NOT NULL,
    currency_code TEXT NOT NULL,
    total TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX coupon_orders_uid ON coupon_orders (uid, id);
