#pragma once
// "Cadastro desse produto" / "Cadastro desse serviço" of a document's line: the register of the
// line's product (iCod, the stock key) or service (iCod, the service key), modal, after the checks
// that the line names a registered one and that the user may open that register.
class QWidget;
class TDMPrincipal;

void AbreCadastroDoItem(TDMPrincipal& principal, QWidget* janela, int iCod, bool bServico, bool bEsmaecido);
