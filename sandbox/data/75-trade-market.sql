-- The market's payment settings ("trade_goods_order_page"): the pay channels in display order
-- and the exchange rates the purchase page converts prices with.
CREATE TABLE trade_pay_settings (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    pay_sort TEXT NOT NULL,
    rate_arr TEXT NOT NULL
);
INSERT INTO trade_pay_settings (id, pay_sort, rate_arr) VALUES (1, '["4","2","3","7","51","8"]',
    '{"TWD_CNY":"0.21111","USD_CNY":"7.1000","MYR_CNY":"1.5400","SGD_CNY":"5.2800","THB_CNY":"0.2000",'
    || '"VND_CNY":"0.00029","IDR_CNY":"0.00045","HKD_CNY":"0.9100","CNY_HKD":"1.0990","CNY_IDR":"2222",'
    || '"CNY_MYR":"0.6500","CNY_SGD":"0.1890","CNY_THB":"5.0000","CNY_TWD":"4.7370","CNY_USD":"0.1408","CNY_VND":"3448"}');
