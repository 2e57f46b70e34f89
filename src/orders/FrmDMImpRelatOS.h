#pragma once
// "Impressão do relatório da OS" (TFrmDMImpRelatOS): the report module of the customer's order
// reports and of the two vehicle histories. The calling window sets the fields below, then calls
// Imprimir or GerarPDF once; the module runs the caller's list statement again with the same
// bound values and lays it out in the kind's layout (RelatOS, RelatOSDet, HistVec, HistVecPlaca).
//
// SaidaRelatOS::Gera is the output step the four windows share: preview, PDF at a path the user
// picks, or a PDF of its own mailed to the customer.
#include "context/EmailTipos.h"
#include "context/TiposImpressao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/Dinheiro.h"

#include <functional>
#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpRelatOS {
public:
    explicit TFrmDMImpRelatOS(TDMPrincipal& principal) : m_p(principal) {}

    ImpRelatOS TipoImpressao = ImpRelatOS::RelatOS;
    int iCodCli = 0;        // the customer whose name heads the report
    QDate dataIni, dataFim; // the period printed and bound to DATAINI and DATAFIM
    bool bFiltraData = true; // the histories: the list is limited to the period
    QString sSQL;           // the caller's list statement, as it last built it
    QString sPlaca;         // bound to PLACA; empty when the list has no plate condition
    QString sDescricao;     // the plate history's description filter, bound to DESCR
    TCentavos dTotal, dDesconto, dLiquido;
    QString sTitulo;        // the detailed report's title

    // The layout of each kind.
    static QString Layout(ImpRelatOS tipo);

    // The company and customer rows and the list's rows (for the plate history each line with
    // the name of its own customer in "Cliente").
    void CarregaDados();
    QVariantMap Aut, Cli;
    QList<QVariantMap> Linhas;

    // The report loaded with the rows and its texts; null with Erro() when it could not be.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, printed from it.
    bool Imprimir();
    // The PDF at that path (".PDF" added unless it ends in ".pdf" in any case, the path's case
    // kept; an existing file replaced only when the user agrees); true when the file is there.
    bool GerarPDF(const QString& sCaminho);
    // The PDF under a name of its own in this station's temporary folder, for mailing; empty
    // when it could not be written. The caller removes it once sent.
    QString GerarPDFTemporario(const QString& sTexto);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};

namespace SaidaRelatOS {

// What a window hands the output step besides the filled module.
struct TPedido {
    QString sNome;                       // proposed file name ("RELATOS_CLI12"), without ".pdf"
    TtipoEmails tipoEmail = TtipoEmails::tpRelatOS;
    int iCodCli = 0;                     // whose address the e-mail proposes
    // The PDF's path as the user chose it (without ".pdf"; empty: cancelled); the save dialog
    // when not set.
    std::function<QString(const QString& sProposto)> escolhe;
};

// tpImprimir: the preview. tpGerarPDF: the path asked, the PDF written, "Arquivo gerado com
// sucesso!" or "Não foi possível gerar o PDF." told. tpPorMail: the PDF under a name of its own,
// the e-mail window with it attached, the file removed once the window closes. True when the
// output was made.
bool Gera(TDMPrincipal& principal, QWidget* pai, TFrmDMImpRelatOS& dm, TtipoRelatorios formato, const TPedido& pedido);

} // namespace SaidaRelatOS
