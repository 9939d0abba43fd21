-- Sample orders for `make run`: invented names and addresses, not real data.
-- The postal codes are chosen for the stand-in address service's answers
-- (standins/webservice/answers.py): 20001 exact match, 20002 a changed street,
-- 20003 a changed ZIP code, 20031 and 20021 no match, 10001 no match but
-- Priority Mail Express 10:30 offered; Toronto is not validated.
CREATE TABLE orders (order_no VARCHAR(20) PRIMARY KEY, ship_name VARCHAR(60), company VARCHAR(60),
  address1 VARCHAR(60), address2 VARCHAR(60), city VARCHAR(40), state VARCHAR(2), postal_code VARCHAR(10),
  country VARCHAR(40), email VARCHAR(60), phone VARCHAR(20), weight_oz NUMERIC(8,2), length NUMERIC(6,2),
  width NUMERIC(6,2), height NUMERIC(6,2), mail_class VARCHAR(60), description VARCHAR(60));
INSERT INTO orders VALUES
 ('1001', 'Avery Sample', 'Sample Books Co', '100 Main St', '', 'Washington', 'DC', '20001', 'United States', 'avery@example.com', '555-0101', 12, 9, 6, 2, 'Priority Mail', 'Books'),
 ('1002', 'Blair Example', '', '100 Main St', 'Apt 4', 'Washington', 'DC', '20002', 'United States', '', '555-0102', 4, 6, 4, 1, 'First Class Parcel', 'Socks'),
 ('1003', 'Casey Demo', 'Demo Tools', '100 Main St', '', 'Washington', 'DC', '20003', 'United States', '', '', 48, 12, 10, 8, 'Priority Mail', 'Hand tools'),
 ('1004', 'Devon O''Neill', '', '57 Pine Ln', '', 'Washington', 'DC', '20031', 'United States', '', '', 20, 10, 8, 4, 'Parcel Select', 'DVDs'),
 ('1005', 'Emery Test', 'Test Garden Supply', '100 Main St', '', 'Washington', 'DC', '20001', 'United States', '', '', 80, 14, 12, 10, 'Retail Ground', 'Seeds'),
 ('1006', 'Finley Trial', '', '480 Lakeshore Dr', '', 'Washington', 'DC', '20021', 'United States', '', '', 2, 9, 6, 1, 'First Class Letter', 'Card'),
 ('1007', 'Gray Mock', 'Mock Imports', '12 King St W', '', 'Toronto', 'ON', 'M5H 1A1', 'Canada', '', '', 32, 12, 9, 4, 'Priority Mail Intl', 'Samples'),
 ('1008', 'Harper Placeholder', '', '1 Ocean Blvd', '', 'New York', 'NY', '10001', 'United States', '', '', 16, 8, 8, 8, 'Priority Mail Express', 'Parts');
-- Post-back: each printed label adds one row.
CREATE TABLE shipments (order_no VARCHAR(20), mail_class VARCHAR(60), tracking_no VARCHAR(40),
  postage NUMERIC(8,2), postmark_date VARCHAR(10));
