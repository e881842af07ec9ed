-- The points mall's membership goods ("vip_list" of "community_integral_mall"): days of the PLUS
-- membership for integral points each. total 0 is no stock limit, exchanged counts the units
-- taken; user_limit_count is how often one user may take it (0: no limit). The mall's voucher
-- goods are the vouchers of zone 'mall' (61-mall-vouchers.sql).
CREATE TABLE mall_vip_goods (
    g_id INTEGER PRIMARY KEY,
    days INTEGER NOT NULL CHECK (days > 0),
    integral INTEGER NOT NULL CHECK (integral >= 0),
    goods_pic TEXT NOT NULL DEFAULT '',
    total INTEGER NOT NULL DEFAULT 0,
    exchanged INTEGER NOT NULL DEFAULT 0,
    user_limit_count INTEGER NOT NULL DEFAULT 1
);
INSERT INTO mall_vip_goods (g_id, days, integral, goods_pic, total, exchanged, user_limit_count) VALUES
    (1, 7, 300, '{web}/img/mall/vip7.png', 0, 0, 1),
    (2, 30, 1000, '{web}/img/mall/vip30.png', 100, 36, 1);

-- One row per membership good taken by a user ("community_integral_exchange").
CREATE TABLE mall_vip_exchanges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    g_id INTEGER NOT NULL,
    exchanged INTEGER NOT NULL
);
CREATE INDEX mall_vip_exchanges_user ON mall_vip_exchanges (uid, g_id);
