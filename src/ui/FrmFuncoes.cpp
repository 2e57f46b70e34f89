#include "ui/FrmFuncoes.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/Manual.h"
#include "core/Mensagens.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QUrl>

namespace {

// The first column of the model showing the field (names compared without regard to case).
int colunaDoCampo(const QAbstractItemModel& modelo, const QString& campo)
{
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (TFrmFuncoes::CampoDaColuna(modelo, c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

constexpr int kMargemCelula = 4;
// The step-by-step manual's page on loading the IBPT rates.
constexpr int kTopicoIBPT = 379;

} // namespace

TFrmFuncoes::TFrmFuncoes(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmFuncoes"));
}

bool TFrmFuncoes::ClienteAtivo(int iCodCli)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodCli);
    Executa(q);
    return !(q.next() && q.value(0).toString() == QLatin1String("False"));
}

int TFrmFuncoes::Conta(const QString& sTabela, const QString& sCodCli)
{
    // The table name is pasted into the statement, so only a plain identifier passes.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    const QString tabela = sTabela.trimmed();
    if (!identificador.match(tabela).hasMatch())
        return -1;
    // Customer codes are whole numbers; the driver would read any other text as 0.
    bool numero = false;
    const qlonglong codigo = sCodCli.trimmed().toLongLong(&numero);
    if (!numero)
        return -1;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_CLI = :COD").arg(tabela));
    q.bindValue(QStringLiteral(":COD"), codigo);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString TFrmFuncoes::DevolveSistemaNFSE(const QString& sCodMun)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_ZV, CM_SIS_TMA FROM TAB_CAD_MUN_NFSE WHERE CM_COD_MUN = :MUN"));
    q.bindValue(QStringLiteral(":MUN"), sCodMun);
    Executa(q);
    const bool listado = q.next();
    const QString sZv = listado ? q.value(0).toString() : QString(), sSistema = listado ? q.value(1).toString() : QString();
    // The national standard serves every IBGE municipality: one outside the list always, a listed
    // one when the engine's settings chose it for this municipality.
    QSqlQuery n(m_p.DBAUTO());
    n.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CFG_NFSE_ZV WHERE CM_PADRAO_NAC = 'S' AND CM_COD_MUN = :MUN"));
    n.bindValue(QStringLiteral(":MUN"), sCodMun);
    Executa(n);
    if (n.next() && n.value(0).toInt() > 0)
        return QStringLiteral("ZV");
    if (!listado) {
        QSqlQuery m(m_p.DBAUTO());
        m.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_COD_IBGE = :MUN"));
        m.bindValue(QStringLiteral(":MUN"), sCodMun.trimmed());
        Executa(m);
        return m.next() && m.value(0).toInt() > 0 ? QStringLiteral("ZV") : QStringLiteral("NAODISP");
    }
    if (sZv == QLatin1String("S"))
        return QStringLiteral("ZV");
    return sSistema;
}

int TFrmFuncoes::ContaFunTipo(const QString& sCampo)
{
    // The column name is pasted into the statement, so only a plain identifier passes.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!identificador.match(sCampo).hasMatch())
        throw TErroBanco(QStringLiteral("Nome de campo inválido: %1").arg(sCampo));
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE %1 = 'S'").arg(sCampo));
    return q.next() ? q.value(0).toInt() : 0;
}

bool TFrmFuncoes::VerificaCxa(const QString&)
{
    return false;
}

bool TFrmFuncoes::TemIBPT()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_COD_IBPT FROM TAB_NCM_IBPT"));
    if (q.next())
        return true;
    const QString sRemovida =
        QStringLiteral("Devidos à alterações ocorridas na tabela do IBPT, removemos a tabela que existia em nosso sistema.");
    const QUrl pagina = Manual::Pagina(kTopicoIBPT);
    // Without the maker's site in the settings there is no page to point to.
    const QString sTexto = !pagina.isValid()
        ? sRemovida
        : sRemovida.toHtmlEscaped() + QStringLiteral("<br><a href=\"%1\">Clique aqui</a>").arg(pagina.toString(QUrl::FullyEncoded).toHtmlEscaped())
            + QStringLiteral(" para acessar instruções, de como atualizar a tabela no sistema.").toHtmlEscaped();
    m_p.Mensagens().Informacao(sTexto, QStringLiteral("ATUALIZAÇÃO TABELA IBPT"));
    return false;
}

void TFrmFuncoes::DarMsgCertificado()
{
    m_p.Mensagens().Informacao(
        QStringLiteral("Podem ocorrer problemas no programa devido a ausência ou instalação incorreta do certificado digital."), kAviso);
}

bool TFrmFuncoes::TemAutorizacao(int iCodTel)
{
    return m_p.TemAutorizacao(iCodTel);
}

void TFrmFuncoes::VerificaConfigCaixa()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_CXA_AUTO, CM_ENV_CAIXA FROM TAB_CON_FIG"));
    const bool tem = q.next();
    m_p.iCodCxaAuto = tem ? q.value(0).toInt() : 0;
    m_p.iCodMovCxaAuto = -1;
    m_p.bCaixaAuto = !(tem && q.value(1).toString() == QLatin1String("QUESTIONAR"));
}

QString TFrmFuncoes::CampoDaColuna(const QAbstractItemModel& modelo, int coluna)
{
    const QVariant campo = modelo.headerData(coluna, Qt::Horizontal, PapelCampo);
    if (campo.isValid())
        return campo.toString();
    if (auto* sql = qobject_cast<const QSqlQueryModel*>(&modelo))
        return sql->record().fieldName(coluna);
    return modelo.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
}

int TFrmFuncoes::LarguraEmCaracteres(const QTableView& grid, int pixels)
{
    const int zero = std::max(1, grid.fontMetrics().horizontalAdvance(QLatin1Char('0')));
    return std::max(0, qRound(double(pixels - kMargemCelula) / zero));
}

int TFrmFuncoes::LarguraEmPixels(const QTableView& grid, int caracteres)
{
    const int zero = std::max(1, grid.fontMetrics().horizontalAdvance(QLatin1Char('0')));
    return caracteres * zero + kMargemCelula;
}

int TFrmFuncoes::codigoGrid(const QString& sForm, const QString& sGrid)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_GRID FROM TAB_GRID WHERE CM_FORM = :FORM AND CM_GRID = :GRID"));
    q.bindValue(QStringLiteral(":FORM"), sForm.toLower());
    q.bindValue(QStringLiteral(":GRID"), sGrid.toLower());
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

QList<TFrmFuncoes::TColunaSalva> TFrmFuncoes::colunasSalvas(int codGrid)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_COLUNAS, CM_CAMPO, CM_TITULO, CM_TAMANHO FROM TAB_COLUNAS_GRID\n"
                             "WHERE CM_COD_GRID = :GRID ORDER BY CM_ORDEM, CM_COD_COLUNAS"));
    q.bindValue(QStringLiteral(":GRID"), codGrid);
    Executa(q);
    QList<TColunaSalva> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return r;
}

void TFrmFuncoes::GuardaPadraoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid, bool bAtualiza)
{
    if (!Grid || !Grid->model())
        return;
    const QAbstractItemModel& modelo = *Grid->model();
    const QHeaderView& cab = *Grid->horizontalHeader();
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork trabalho(db);
    int cod = codigoGrid(sForm, sGrid);
    if (cod < 0) {
        QString erro;
        cod = m_p.InsereIncrementa(QStringLiteral("TAB_GRID"), QStringLiteral("CM_COD_GRID"),
                                   QStringLiteral("INSERT INTO TAB_GRID (CM_COD_GRID, CM_FORM, CM_GRID) VALUES (:CHAVE, :FORM, :GRID)"),
                                   {{QStringLiteral("FORM"), sForm.toLower()}, {QStringLiteral("GRID"), sGrid.toLower()}}, &erro);
        if (cod < 0)
            throw TErroBanco(erro);
    }
    if (bAtualiza) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM TAB_COLUNAS_GRID WHERE CM_COD_GRID = :GRID"));
        q.bindValue(QStringLiteral(":GRID"), cod);
        Executa(q);
    }
    QSet<QString> mostrados;
    int ordem = 0;
    for (int visual = 0; visual < cab.count(); ++visual) {
        const int col = cab.logicalIndex(visual);
        if (cab.isSectionHidden(col))
            continue;
        ++ordem;
        const QString campo = CampoDaColuna(modelo, col);
        mostrados.insert(campo);
        const QVariantMap valores = {
            {QStringLiteral("GRID"), cod},
            {QStringLiteral("CAMPO"), campo},
            {QStringLiteral("TITULO"), modelo.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()},
            {QStringLiteral("TAMANHO"), LarguraEmCaracteres(*Grid, cab.sectionSize(col))},
            {QStringLiteral("ORDEM"), ordem},
        };
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE TAB_COLUNAS_GRID SET CM_TITULO = :TITULO, CM_TAMANHO = :TAMANHO, CM_ORDEM = :ORDEM\n"
                                 "WHERE CM_COD_GRID = :GRID AND CM_CAMPO = :CAMPO"));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        Executa(q);
        if (q.numRowsAffected() > 0)
            continue;
        QString erro;
        if (m_p.InsereIncrementa(QStringLiteral("TAB_COLUNAS_GRID"), QStringLiteral("CM_COD_COLUNAS"),
                                 QStringLiteral("INSERT INTO TAB_COLUNAS_GRID (CM_COD_COLUNAS, CM_COD_GRID, CM_CAMPO, CM_TITULO, CM_TAMANHO, CM_ORDEM)\n"
                                                "VALUES (:CHAVE, :GRID, :CAMPO, :TITULO, :TAMANHO, :ORDEM)"),
                                 valores, &erro) < 0)
            throw TErroBanco(erro);
    }
    // A column the user took off the grid leaves the layout too; kept, it would come back at
    // the next opening with a position another column now has.
    QList<int> sobras;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT CM_COD_COLUNAS, CM_CAMPO FROM TAB_COLUNAS_GRID WHERE CM_COD_GRID = :GRID"));
        q.bindValue(QStringLiteral(":GRID"), cod);
        Executa(q);
        while (q.next())
            if (!mostrados.contains(q.value(1).toString()))
                sobras << q.value(0).toInt();
    }
    for (const int chave : sobras) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM TAB_COLUNAS_GRID WHERE CM_COD_COLUNAS = :CHAVE"));
        q.bindValue(QStringLiteral(":CHAVE"), chave);
        Executa(q);
    }
    trabalho.Confirma();
}

void TFrmFuncoes::PadraoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid)
{
    if (!Grid || !Grid->model())
        return;
    const int cod = codigoGrid(sForm, sGrid);
    if (cod < 0)
        return;
    QAbstractItemModel& modelo = *Grid->model();
    QHeaderView& cab = *Grid->horizontalHeader();
    // Saved fields the grid's data no longer has are passed over.
    QList<TColunaSalva> colunas;
    QList<int> logicas;
    for (const TColunaSalva& c : colunasSalvas(cod)) {
        const int col = colunaDoCampo(modelo, c.campo);
        if (col >= 0 && !logicas.contains(col)) {
            colunas << c;
            logicas << col;
        }
    }
    if (colunas.isEmpty())
        return;
    for (int col = 0; col < cab.count(); ++col)
        cab.hideSection(col);
    for (int i = 0; i < colunas.size(); ++i) {
        cab.showSection(logicas[i]);
        cab.moveSection(cab.visualIndex(logicas[i]), i);
        modelo.setHeaderData(logicas[i], Qt::Horizontal, colunas[i].titulo, Qt::DisplayRole);
    }
    aplicaLarguras(Grid, colunas);
}

void TFrmFuncoes::PadraoTamanhoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid)
{
    if (!Grid || !Grid->model())
        return;
    const int cod = codigoGrid(sForm, sGrid);
    if (cod >= 0)
        aplicaLarguras(Grid, colunasSalvas(cod));
}

void TFrmFuncoes::aplicaLarguras(QTableView* Grid, const QList<TColunaSalva>& colunas)
{
    QHeaderView& cab = *Grid->horizontalHeader();
    const auto largura = [&](int col) { return LarguraEmCaracteres(*Grid, cab.sectionSize(col)); };
    QList<std::pair<int, int>> elevadas; // key, the width the grid accepted
    for (const TColunaSalva& c : colunas) {
        const int col = colunaDoCampo(*Grid->model(), c.campo);
        if (col < 0)
            continue;
        // A width below what the grid accepts is raised one character at a time until it holds.
        int w = c.tamanho;
        cab.resizeSection(col, LarguraEmPixels(*Grid, w));
        while (largura(col) > w) {
            cab.resizeSection(col, LarguraEmPixels(*Grid, w));
            if (largura(col) > w)
                ++w;
        }
        if (w != c.tamanho)
            elevadas.append({c.codigo, w});
    }
    if (elevadas.isEmpty())
        return;
    TUnitOfWork trabalho(m_p.DBAUTO());
    for (const auto& [chave, w] : elevadas) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_COLUNAS_GRID SET CM_TAMANHO = :TAMANHO WHERE CM_COD_COLUNAS = :CHAVE"));
        q.bindValue(QStringLiteral(":TAMANHO"), w);
        q.bindValue(QStringLiteral(":CHAVE"), chave);
        Executa(q);
    }
    trabalho.Confirma();
}

void TFrmFuncoes::RestauraPadraoGrid(QTableView*, const QString& sForm, const QString& sGrid)
{
    const int cod = codigoGrid(sForm, sGrid);
    if (cod < 0)
        return;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork trabalho(db);
    for (const QString& sql : {QStringLiteral("DELETE FROM TAB_COLUNAS_GRID WHERE CM_COD_GRID = :GRID"),
                               QStringLiteral("DELETE FROM TAB_GRID WHERE CM_COD_GRID = :GRID")}) {
        QSqlQuery q(db);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":GRID"), cod);
        Executa(q);
    }
    trabalho.Confirma();
}
