/*
 * Turns the codes and texts placed in the public fields into a report: each code is read back from
 * TAB_SAT_CFE as one row, and the layout is loaded with a callback to those rows before the
 * parameters are filled in. Preview and PDF each build a new report, so the fields must be set
 * before either call.
 */
#include "fiscal/sat/FrmDMImpCtrSAT.h"

#include "fiscal/sat/CtrSAT.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

TFrmDMImpCtrSAT::TFrmDMImpCtrSAT(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrSAT::~TFrmDMImpCtrSAT() = default;

TDadosRelatorio TFrmDMImpCtrSAT::Linhas() const
{
    QList<QVariantMap> linhas;
    linhas.reserve(codigos.size());
    for (const int iCod : codigos) {
        // One query per code keeps the rows in the order of codigos.
        QVariantMap l = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                           s("SELECT CM_DAT_EMI, CM_NUM_CFE, CM_NOME_DEST, CM_STA_TUS, CM_TIP_AMB, CM_TOT_CFE "
                                             "FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
                                           {iCod});
        // A code without a record gives no row, while sTotal is still printed as it was set.
        if (l.isEmpty())
            continue;
        l.insert(s("Situacao"), TCtrSAT::Situacao(l.value(s("CM_STA_TUS")).toString()));
        l.insert(s("Ambiente"), TCtrSAT::Ambiente(l.value(s("CM_TIP_AMB")).toString()));
        l.insert(s("CM_NOME_DEST"), l.value(s("CM_NOME_DEST")).toString().trimmed());
        linhas << l;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrSAT::Relatorio()
{
    // The callback holds this object, so the object must outlive the returned report.
    auto r = TRelatorio::Carrega(m_p, s("ImpCtrSAT"), [this] { return Linhas(); }, m_sErro);
    if (!r)
        return nullptr;
    r->DefineEmpresa();
    r->DefineParametro(s("lblIni"), sDatIni);
    r->DefineParametro(s("lblFim"), sDatFim);
    r->DefineParametro(s("lblTot"), sTotal);
    r->DefineParametro(s("gerado"), QDateTime::currentDateTime().toString(s("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrSAT::Imprimir(QWidget* pai) { return TRelatorio::VisualizaCarregado(Relatorio(), m_sErro, pai); }

bool TFrmDMImpCtrSAT::GerarPDF(const QString& sArquivo)
{
    // The folder keeps its case; the name is upper-cased.
    const QFileInfo fi(sArquivo);
    // Upper-casing first lets one test cover an extension in either case: "lista.pdf" gives
    // "LISTA.PDF", and "lista" gives "LISTA", then "LISTA.PDF".
    QString nome = fi.fileName().toUpper();
    if (!nome.contains(s(".PDF")))
        nome += s(".PDF");
    const QString caminho = fi.dir().filePath(nome);
    // TRelatorio asks before it replaces the file.
    return TRelatorio::GeraPDFCarregado(Relatorio(), caminho, m_sErro) && QFile::exists(caminho);
}
