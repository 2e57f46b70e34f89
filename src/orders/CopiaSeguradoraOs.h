#pragma once
// The insurer's copy of an order (report layout 4) mailed or saved as a PDF from the "Seguradora"
// page of the output options. Unlike the ordinary output it never prints payments, product
// codes, the declaration, discount percentages or the representative, and it neither marks the
// order printed nor blocks it.
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TFrmDMImpOS;

namespace CopiaSeguradoraOs {

// What the insurer copy shares with the ordinary output of the options window.
struct TOpcoes {
    QString sTituloProfTip, sRodape, sDiaria, sGarantia;
    bool bImpObs = false, bComFotos = false, bOcultaEnd = false, bOcultaCNPJ = false;
};

// The daily fee as typed: empty or a number. Otherwise "O valor da diaria definido, não é
// valído." ("Aviso") and false; the caller puts "0,00" back in its box.
bool DiariaValida(TDMPrincipal& principal, const QString& sDiaria);
// The insurer request on the report module.
void PreencheRequisicao(TFrmDMImpOS& dm, int iCodOS, const TOpcoes& op);
// The name the save dialog proposes: "OS_SEG_" and the order's number.
QString NomeProposto(TDMPrincipal& principal, int iCodOS);

// "Enviar por e-mail": the PDF, under a name of its own in this station's temporary folder, attached
// to the send window for the order's customer, removed once the window is closed. False when the
// fee is refused or the PDF could not be made ("Não foi possível gerar o PDF.", "Informação").
bool EnviaPorEmail(TDMPrincipal& principal, QWidget* pai, int iCodOS, const TOpcoes& op);

// "Salvar em *.PDF": escolhe is the save dialog given the proposed name (the path chosen, after
// the question about an existing file; empty when cancelled). Tells "Arquivo gerado com sucesso."
// or "Não foi possível gerar o PDF." ("Informação"). True when the file was written.
bool SalvaPDF(TDMPrincipal& principal, int iCodOS, const TOpcoes& op,
              const std::function<QString(const QString& sProposto)>& escolhe);
// The same with the program's save dialog over pai (the question about an existing file its own).
bool SalvaPDF(TDMPrincipal& principal, QWidget* pai, int iCodOS, const TOpcoes& op);

} // namespace CopiaSeguradoraOs
