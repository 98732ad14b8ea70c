# The monthly household of the README's bank statement example: the car
# loan, electricity, water, groceries and fuel, each paid monthly (in a
# monthly budget the budget figure is the payment), and the pay of one job,
# 1500.00 a month.
def item($slot; $code; $payment):
  (.unusedSlots[] | select(.slot == $slot))
  + {itemCode: $code, frequency: "M", payment: $payment, budgetFigure: $payment, blank: false};
.itemCount = 5
| .items = [item(1; "CAR"; 289), item(2; "ELEC"; 84.2), item(3; "WATER"; 45),
            item(4; "GROC"; 400), item(5; "GAS"; 150)]
| .unusedSlots |= map(select(.slot > 5))
| .incomeSources[0] += {incomeCode: "JOB", incomeFigure: 1500}
