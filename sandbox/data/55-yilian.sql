-- Bank-card quick pay: the SMS code of each bank-card "pay_gold" order (a "pay_gold_orders"
-- row) and whether paying needs the credit card's expiry and security code (need_pwd '1':
-- the saved card is a credit card). The card's data are not kept here.
CREATE TABLE yilian_codes (
    orderid TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    code TEXT NOT NULL,
    need_pwd TEXT NOT NULL DEFAULT '0'
);
