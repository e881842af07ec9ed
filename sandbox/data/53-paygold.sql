-- Platform-coin recharge orders ("pay_gold"): one row per order, with the user, the channel
-- and its sub-code, the amount and currency as asked ('' for a bank card's binding, which moves
-- no coins), the pay mode ("h5": the web cashier at "/cashier/<orderid>/<secret>" on the web
-- host; "app": the Alipay client or the cashier app), the coins the order credits and whether
-- it is paid (orders in yuan need a real name on record). A paid order adds its coins to the
-- user's balance once. pay_gold_rates converts an amount into coins (one coin per yuan).
CREATE TABLE pay_gold_orders (
    id INTEGER PRIMARY KEY,
    orderid TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    paytype INTEGER NOT NULL,
    paytype_code_id TEXT NOT NULL DEFAULT '',
    amount TEXT NOT NULL,
    currency_code TEXT NOT NULL,
    mode TEXT NOT NULL,
    coins TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    -- SHA-256 hex of the secret of the order's web cashier address; '' when no cashier pays it.
    pay_key TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX pay_gold_orders_user ON pay_gold_orders (uid, id);

CREATE TABLE pay_gold_rates (
    currency_code TEXT PRIMARY KEY,
    yuan_per_unit REAL NOT NULL
);
INSERT INTO pay_gold_rates (currency_code, yuan_per_unit) VALUES
    ('CNY', 1), ('TWD', 0.21111), ('USD', 7.1), ('MYR', 1.52), ('SGD', 5.3), ('THB', 0.2), ('HKD', 0.91),
    ('VND', 0.00028), ('IDR', 0.00045), ('BRL', 1.3), ('BUK', 0.0034), ('LAK', 0.00033), ('PHP', 0.12);
