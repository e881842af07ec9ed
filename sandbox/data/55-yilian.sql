-- Bank-card quick pay: the SMS code of each bank-card "pay_gold" order (a "pay_gold_orders"
-- row; one without an amount only binds its card) and whether paying needs the credit card's
-- expiry and security code (need_pwd '1':
-- the saved card is a credit card), with the card the order names; a new card that pays
-- joins "bank_cards".
CREATE TABLE yilian_codes (
    orderid TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    code TEXT NOT NULL,
    need_pwd TEXT NOT NULL DEFAULT '0',
    account_number TEXT NOT NULL DEFAULT '',
    real_name TEXT NOT NULL DEFAULT '',
    idcard TEXT NOT NULL DEFAULT '',
    mobile TEXT NOT NULL DEFAULT '',
    -- Wrong codes given for it; it is used up at the fifth.
    tries INTEGER NOT NULL DEFAULT 0,
    used INTEGER NOT NULL DEFAULT 0
);
