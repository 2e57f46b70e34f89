/*
 * Loads the data for the customer order reports and the two vehicle histories, and sends the
 * result to preview, PDF or e-mail. Gera picks the output and calls into the module; each output
 * goes through Relatorio, which checks the layout, calls CarregaDados and hands rows and texts to
 * the report. The caller's fields must be filled first, because the SQL, its bound values and the
 * printed totals come from them. A layout problem comes back as a null report with its text in
 * m_erro, while a statement that cannot be prepared throws TErroBanco.
 */
#include "orders/FrmDMImpRelatOS.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "orders/RelatorioOs.h"
#include "reports/Relatorio.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Turns the query's current row into a map with upper-case keys, so lookups such as CODCLI work
// whatever case the driver reports. Text is trimmed, so "ABC   " is stored as "ABC"; other types
// keep their value. If two columns share a name, the later one wins.
QVariantMap linhaRelatOS(const QSqlQuery& q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c) {
        const QVariant v = r.value(c);
        m.insert(r.fieldName(c).toUpper(), v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
    }
    return m;
}

// Reads just the first row. No row gives an empty map, whose lookups yield empty text instead of
// failing.
QVariantMap primeiraRelatOS(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    return q.next() ? linhaRelatOS(q) : QVariantMap();
}

bool historicoRelatOS(ImpRelatOS tipo)
{
    return tipo == ImpRelatOS::HistVec || tipo == ImpRelatOS::HistVecPlaca;
}

} // namespace

// RelatOS breaks out to the final return, which also serves a value outside the enum.
QString TFrmDMImpRelatOS::Layout(ImpRelatOS tipo)
{
    switch (tipo) {
    case ImpRelatOS::RelatOSDet:
        return s("RelatOSDet");
    case ImpRelatOS::HistVec:
        return s("HistVec");
    case ImpRelatOS::HistVecPlaca:
        return s("HistVecPlaca");
    case ImpRelatOS::RelatOS:
        break;
    }
    return s("RelatOS");
}

// The customer is read before the rows because the customer's vehicle history copies that name
// into each line. Linhas is emptied first, so a second call does not append to the earlier rows.
void TFrmDMImpRelatOS::CarregaDados()
{
    Aut = primeiraRelatOS(m_p, s("SELECT * FROM TAB_CAD_AUT"), {});
    Cli = primeiraRelatOS(m_p, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    Linhas.clear();
    // The list's own statement, run again with the values its window bound: the customer (not
    // for the plate history, which lists every customer of the plate), the plate, and the
    // period (for the histories only when they are limited to it).
    const bool bDatas = !historicoRelatOS(TipoImpressao) || bFiltraData;
    QSqlQuery q(m_p.DBAUTO());
    // Must be set before prepare. The rows are read once, front to back, so the driver need not
    // keep them for scrolling.
    q.setForwardOnly(true);
    if (!q.prepare(sSQL))
        throw TErroBanco(q.lastError());
    // The values must match the placeholders the caller's statement was built with. The plate
    // history passes 0 for the customer, and a history without a period passes null dates: HistVec
    // with bFiltraData false gives bDatas false. The order reports pass their dates whatever
    // bFiltraData says.
    TRelatorioOs::Liga(q, sSQL, TipoImpressao == ImpRelatOS::HistVecPlaca ? 0 : iCodCli, sPlaca, bDatas ? dataIni : QDate(),
                       bDatas ? dataFim : QDate());
    // The placeholder is in the text only when the caller filtered by description, so it is looked
    // for before binding.
    if (sSQL.contains(s(":DESCR")))
        q.bindValue(s(":DESCR"), sDescricao.trimmed());
    Executa(q);
    QHash<int, QString> nomes; // the plate history's customers, each read once
    const QString sNomeCli = Cli.value(s("CM_RAZ_SOC")).toString();
    while (q.next()) {
        QVariantMap l = linhaRelatOS(q);
        if (TipoImpressao == ImpRelatOS::HistVecPlaca) {
            const int cod = l.value(s("CODCLI")).toInt();
            // A customer that is not found is stored too, with an empty name, so it is not looked
            // up again. Codes 12, 12, 30 cost two lookups.
            if (!nomes.contains(cod))
                nomes.insert(cod, primeiraRelatOS(m_p, s("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cod})
                                      .value(s("CM_RAZ_SOC"))
                                      .toString());
            l.insert(s("CLIENTE"), nomes.value(cod));
        } else if (TipoImpressao == ImpRelatOS::HistVec)
            l.insert(s("CLIENTE"), sNomeCli);
        Linhas << l;
    }
}

// Clears the previous error, then checks the layout before touching the database. On an invalid
// layout the caller gets null and m_erro holds the reason.
std::unique_ptr<TRelatorio> TFrmDMImpRelatOS::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, Layout(TipoImpressao));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    CarregaDados();
    // The exact opposite of bDatas in CarregaDados, so the heading shows "..." just when no period
    // was bound. Change the two together.
    const bool bSemDatas = historicoRelatOS(TipoImpressao) && !bFiltraData;
    r->DefineParametro(s("emissao"), QDateTime::currentDateTime().toString(s("dd/MM/yyyy hh:mm")));
    r->DefineParametro(s("CM_FAN_TAS"), Aut.value(s("CM_FAN_TAS")).toString());
    r->DefineParametro(s("NOMECLI"), Cli.value(s("CM_RAZ_SOC")).toString());
    r->DefineParametro(s("lblDataIni"), bSemDatas ? s("...") : dataIni.toString(s("dd/MM/yyyy")));
    r->DefineParametro(s("lblDataFim"), bSemDatas ? s("...") : dataFim.toString(s("dd/MM/yyyy")));
    // The totals are the caller's figures, not sums over Linhas; they have to belong to the same
    // listing as sSQL.
    r->DefineParametro(s("lblTotGeral"), dTotal.Texto());
    r->DefineParametro(s("lblTotDescontos"), dDesconto.Texto());
    r->DefineParametro(s("lblTotLiquido"), dLiquido.Texto());
    r->DefineParametro(s("Text2"), sTitulo);
    r->DefineDados(TDadosRelatorio::DasLinhas(Linhas));
    return r;
}

bool TFrmDMImpRelatOS::Imprimir()
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro);
}

bool TFrmDMImpRelatOS::GerarPDF(const QString& sCaminho)
{
    // The path keeps its case: upper-casing it would name another folder on this system.
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}

QString TFrmDMImpRelatOS::GerarPDFTemporario(const QString& sTexto)
{
    // The name is made first so that a failed attempt can delete whatever was left under it;
    // removing a file that does not exist does no harm.
    const QString sNome = TRelatorio::NomePDFTemporario(sTexto);
    if (!GerarPDF(sNome)) {
        QFile::remove(sNome);
        return {};
    }
    return sNome;
}

namespace SaidaRelatOS {

// ok starts false and changes only when the action inside TentaCadastro finishes, so an action cut
// short counts as a failure.
bool Gera(TDMPrincipal& principal, QWidget* pai, TFrmDMImpRelatOS& dm, TtipoRelatorios formato, const TPedido& pedido)
{
    IMensagens& msg = principal.Mensagens();
    const QString naoGerou = s("Não foi possível gerar o PDF.");
    bool ok = false;
    switch (formato) {
    case TtipoRelatorios::tpImprimir:
        TentaCadastro(principal, [&] { ok = dm.Imprimir(); });
        // Erro() is empty when the report itself gave no reason, and then no blank message is
        // shown here.
        if (!ok && !dm.Erro().isEmpty())
            msg.Erro(dm.Erro());
        return ok;
    case TtipoRelatorios::tpGerarPDF: {
        // A path function set by the window takes the place of the save dialog. Both give a path
        // without extension, which is added below: "RELATOS_CLI12" becomes "RELATOS_CLI12.pdf".
        const QString base = (pedido.escolhe ? pedido.escolhe(pedido.sNome)
                                             : Texto::PedeCaminhoSalvaPDF(pedido.sNome, msg, pai))
                                 .trimmed();
        // An empty path means the user cancelled, so it ends without a message.
        if (base.isEmpty())
            return false;
        TentaCadastro(principal, [&] { ok = dm.GerarPDF(base + s(".pdf")); });
        msg.Informacao(ok ? s("Arquivo gerado com sucesso!") : naoGerou, kInformacao);
        return ok;
    }
    case TtipoRelatorios::tpPorMail: {
        // A file of its own in this station's folder, gone once the e-mail window closes.
        QString arquivo;
        TentaCadastro(principal, [&] { arquivo = dm.GerarPDFTemporario(pedido.sNome); });
        if (arquivo.isEmpty()) {
            msg.Informacao(naoGerou, kInformacao);
            return false;
        }
        TEnviodeEmail::TPedido envio;
        envio.tipoEmail = pedido.tipoEmail;
        envio.iCodCli = pedido.iCodCli;
        envio.anexos.append({arquivo, false});
        // The file has to exist until this returns, since the window attaches it by path. The true
        // below says that the PDF was made and the window opened, not that a message was sent.
        TEnviodeEmail::AbreJanela(principal, pai, envio);
        QFile::remove(arquivo);
        return true;
    }
    }
    return false;
}

} // namespace SaidaRelatOS
