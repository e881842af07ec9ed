-- Membership orders ("user_vip_pay_order_v2"): one row per order with its user, the term
-- (vip_terms.term), the channel and currency as asked, the price in yuan, and whether it is
-- paid (a test switch stands for the payment provider's notice). A paid order moves the
-- user's dates in vip_members on by the term's days and adds a purchase record.
CREATE TABLE vip_orders (
    id INTEGER PRIMARY KEY,
    out_trade_no TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    term INTEGER NOT NULL,
    paytype TEXT NOT NULL,
    currency_code TEXT NOT NULL,
    total TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX vip_orders_uid ON vip_orders (uid, id);
