// Clientinvoice: the register of the uniform invoices issued to customers.
#include "shared/invoiceregister/invoiceregister.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM,
                                      [] { return new orvane::InvoiceRegisterForm(orvane::CustomerInvoiceNames()); });
}
