/*
 * Turns vehicle choices into SQL on TAB_APLICACAO and reads the lists those choices are made from.
 * For a search, Condicao wraps the rows of FonteEspecifica in an EXISTS tied to the outer product;
 * both append their values in the order of the "?" marks, so text and values must be used
 * together. For an addition, a TAplicacao gathers models and versions in memory, and Grava crosses
 * them with the ticked attributes into rows. RemoveTodas and Grava each work inside a unit of work
 * that ends with Confirma.
 */
#include "products/AplicacoesVeiculo.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDate>

namespace AplicacoesVeiculo {

// Builds the condition piece by piece, each "?" paired with a value appended at the same step. The
// text ends inside an open WHERE, so a caller may add further conditions with AND, as Condicao
// does. Both early returns come before any value is appended.
QString FonteEspecifica(const TFiltroAplicacao& f, QVariantList& valores)
{
    if (!f.bUsa || !f.bEspecifica)
        return {};
    // This asks for a ticked box, not for a chosen code. With the struct's defaults (maker ticked,
    // code -1) the search goes on with only the CM_COD_EST test, and finds the products that have
    // at least one application row.
    if (!(f.bMontadora || f.bModelo || f.bVersao || f.bAno || f.bMotor || f.bCombustivel || f.bCor || f.bTransmissao))
        return {};
    // "+ 0": the key's range matches nearly every row, so no index should serve it.
    QStringList onde{QStringLiteral("X.CM_COD_EST + 0 > 0")};
    // A row's -1 fits whatever is chosen, hence the OR. Engine 7 gives "(X.CM_COD_MOTOR = ? OR
    // X.CM_COD_MOTOR = -1)" with 7 appended; an unticked box or the choice -1 adds neither text
    // nor value. The parentheses keep the OR whole when the parts are joined with AND.
    const auto atributo = [&](bool bMarcado, int iCodigo, const char* coluna) {
        if (!bMarcado || iCodigo == -1)
            return;
        onde << QStringLiteral("(X.%1 = ? OR X.%1 = -1)").arg(QLatin1String(coluna));
        valores << iCodigo;
    };
    // Needs both codes; with just one of them known, the else branch tests each column by itself.
    if (f.bMontadora && f.iMontadora != -1 && f.bModelo && f.iModelo != -1) {
        // Maker and model: the four pairs that fit, each found whole in the index on the two.
        onde << QStringLiteral("((X.CM_COD_MONTADORA = ? AND X.CM_COD_MODELO = ?) OR (X.CM_COD_MONTADORA = ? AND X.CM_COD_MODELO = -1) "
                               "OR (X.CM_COD_MONTADORA = -1 AND X.CM_COD_MODELO = ?) OR (X.CM_COD_MONTADORA = -1 AND X.CM_COD_MODELO = -1))");
        // Four marks, two codes: the first pair takes maker and model, the second only the maker,
        // the third only the model, the fourth none.
        valores << f.iMontadora << f.iModelo << f.iMontadora << f.iModelo;
    } else {
        atributo(f.bMontadora, f.iMontadora, "CM_COD_MONTADORA");
        atributo(f.bModelo, f.iModelo, "CM_COD_MODELO");
    }
    atributo(f.bVersao, f.iVersao, "CM_COD_VERSAO");
    atributo(f.bMotor, f.iMotor, "CM_COD_MOTOR");
    atributo(f.bCombustivel, f.iCombustivel, "CM_COD_COMBUSTIVEL");
    atributo(f.bCor, f.iCor, "CM_COD_COR");
    atributo(f.bTransmissao, f.iTransmissao, "CM_COD_TRANSMISSAO");
    if (f.bAno && f.iAno > 0) {
        // The range holds the year, a 0 at either end leaving it open: with a year above 0 a
        // start of 0 is always below it, so only the end needs its open case.
        onde << QStringLiteral("X.CM_ANO_DE <= ? AND (X.CM_ANO_ATE = 0 OR X.CM_ANO_ATE >= ?)");
        // The year is bound once for each end. For 2015, a row of 2010 to 0 fits, while one of 0
        // to 2012 does not, since its end is neither 0 nor at least 2015.
        valores << f.iAno << f.iAno;
    }
    return QStringLiteral("TAB_APLICACAO X WHERE ") + onde.join(QStringLiteral(" AND "));
}

// Yields a correlated EXISTS rather than a join, so a product with several fitting rows still
// comes out once. Only the active tab counts: with the specific one active, the typed text is
// ignored.
QString Condicao(const TFiltroAplicacao& f, const QString& sAlias, QVariantList& valores)
{
    if (!f.bUsa)
        return {};
    if (f.bEspecifica) {
        const QString fonte = FonteEspecifica(f, valores);
        if (fonte.isEmpty())
            return {};
        // sAlias carries its own dot: "A." makes "A.CM_COD_EST". The arg call belongs to the last
        // literal alone, so the text from FonteEspecifica is not scanned for place markers.
        return QStringLiteral("EXISTS (SELECT 1 FROM ") + fonte + QStringLiteral(" AND X.CM_COD_EST = %1CM_COD_EST)").arg(sAlias);
    }
    // Trimming serves only this emptiness test; the value bound below keeps the spaces typed
    // around the text.
    if (!f.bAtivo || f.sTexto.trimmed().isEmpty())
        return {};
    valores << QStringLiteral("%") + f.sTexto + QStringLiteral("%");
    return QStringLiteral("EXISTS (SELECT 1 FROM TAB_APLICACAO_PROD Y WHERE Y.CM_COD_EST = %1CM_COD_EST AND Y.CM_DESCRICAO LIKE ?)")
        .arg(sAlias);
}

namespace {
// Reads by position: each query must select the code first and the name second. The order of the
// list is the query's own ORDER BY.
TItens itensAplicacoesVeiculo(TDMPrincipal& p, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    TItens r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}
} // namespace

TItens Montadoras(TDMPrincipal& p)
{
    return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_MONTADORA, CM_MONTADORA FROM TAB_MONTADORA ORDER BY CM_MONTADORA"));
}

TItens Modelos(TDMPrincipal& p, int iMontadora)
{
    return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_MODELO, CM_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? ORDER BY CM_MODELO"),
                 {iMontadora});
}

// Takes the maker as well as the model, as the version table is searched by the two codes
// together.
TItens Versoes(TDMPrincipal& p, int iMontadora, int iModelo)
{
    return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_VERSAO, CM_VERSAO FROM TAB_VERSAO_VEICULO WHERE CM_COD_MONTADORA = ? "
                                "AND CM_COD_MODELO = ? ORDER BY CM_VERSAO"),
                 {iMontadora, iModelo});
}

TItens Especificacoes(TDMPrincipal& p, TEspecificacao e)
{
    switch (e) {
    case TEspecificacao::Motor:
        return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_MOTOR, CM_MOTOR FROM TAB_CAD_MOTOR ORDER BY CM_MOTOR"));
    case TEspecificacao::Combustivel:
        return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL FROM TAB_CAD_COMBUSTIVEL ORDER BY CM_COMBUSTIVEL"));
    case TEspecificacao::Cor:
        return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_COR, CM_COR FROM TAB_CAD_COR ORDER BY CM_COR"));
    case TEspecificacao::Transmissao:
        return itensAplicacoesVeiculo(p, QStringLiteral("SELECT CM_COD_TRANSMISSAO, CM_TRANSMISSAO FROM TAB_CAD_TRANSMISSAO ORDER BY CM_TRANSMISSAO"));
    }
    // Reached only by a value outside the four cases; the caller then gets an empty list.
    return {};
}

// v is written only when the row is found; on false it keeps what the caller had put there.
bool VeiculoCliente(TDMPrincipal& p, int iCodCtr, TVeiculoCli& v)
{
    if (iCodCtr <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_ANO_MODELO, CM_COD_MOTOR, "
                                               "CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"),
                                {iCodCtr});
    if (!q.next())
        return false;
    // toInt would turn a NULL into 0, which is a code like another to the finder; -1 makes it the
    // "all" entry instead. The year is handled apart below because its open value is 0.
    const auto cod = [&](int i) { return q.value(i).isNull() ? -1 : q.value(i).toInt(); };
    // Filled by position, so the SELECT's columns must follow the field order of TVeiculoCli: the
    // year comes fourth, and transmission before colour. All are integers, so a swap would compile
    // and quietly mix the codes.
    v = {cod(0), cod(1), cod(2), q.value(3).isNull() ? 0 : q.value(3).toInt(), cod(4), cod(5), cod(6), cod(7)};
    return true;
}

// Has a single "?", the product's code. The names come from subqueries instead of joins, so an
// application row stays one row of the list whatever the name tables hold.
QString SqlLista()
{
    // For the maker this gives 'TODAS' when the code is NULL, 0 or negative, else the name found
    // under that code. FIRST 1 holds the subquery to one value, which an expression requires; a
    // code without a name row shows as NULL.
    const auto nome = [](const char* tabela, const char* coluna, const char* chave, const char* todos, const QString& extra = {}) {
        return QStringLiteral("CASE WHEN COALESCE(A.%3, -1) <= 0 THEN '%4' ELSE (SELECT FIRST 1 T.%2 FROM %1 T WHERE T.%3 = A.%3%5) END")
            .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave), QLatin1String(todos), extra);
    };
    const auto ano = [](const char* coluna) {
        return QStringLiteral("CASE WHEN COALESCE(A.%1, 0) <= 0 THEN 'TODOS' ELSE CAST(A.%1 AS VARCHAR(5)) END").arg(QLatin1String(coluna));
    };
    return QStringLiteral("SELECT ") + nome("TAB_MONTADORA", "CM_MONTADORA", "CM_COD_MONTADORA", "TODAS") + QStringLiteral(" AS MONTADORA, ")
           + nome("TAB_MODELO_VEICULO", "CM_MODELO", "CM_COD_MODELO", "TODOS") + QStringLiteral(" AS MODELO, ")
           + nome("TAB_VERSAO_VEICULO", "CM_VERSAO", "CM_COD_VERSAO", "TODAS") + QStringLiteral(" AS VERSAO, ")
           + ano("CM_ANO_DE") + QStringLiteral(" AS ANO_DE, ") + ano("CM_ANO_ATE") + QStringLiteral(" AS ANO_ATE, ")
           + nome("TAB_CAD_MOTOR", "CM_MOTOR", "CM_COD_MOTOR", "TODOS") + QStringLiteral(" AS MOTOR, ")
           + nome("TAB_CAD_COMBUSTIVEL", "CM_COMBUSTIVEL", "CM_COD_COMBUSTIVEL", "TODOS") + QStringLiteral(" AS COMBUSTIVEL, ")
           + nome("TAB_CAD_TRANSMISSAO", "CM_TRANSMISSAO", "CM_COD_TRANSMISSAO", "TODAS") + QStringLiteral(" AS TRANSMISSAO, ")
           + nome("TAB_CAD_COR", "CM_COR", "CM_COD_COR", "TODAS") + QStringLiteral(" AS COR, ")
           + QStringLiteral("A.CM_COD_APLICACAO AS CODAPLICACAO FROM TAB_APLICACAO A WHERE A.CM_COD_EST = ?");
}

bool Remove(TDMPrincipal& p, int iCodAplicacao)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("DELETE FROM TAB_APLICACAO WHERE CM_COD_APLICACAO = ?"), {iCodAplicacao});
    return q.numRowsAffected() > 0;
}

int RemoveTodas(TDMPrincipal& p, int iCodEst)
{
    TUnitOfWork uow(p.DBAUTO());
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("DELETE FROM TAB_APLICACAO WHERE CM_COD_EST = ?"), {iCodEst});
    // Read before the commit, from the query that did the delete; it is also what the caller gets
    // back.
    const int n = q.numRowsAffected();
    // The log (another database) tells only what was committed.
    TDMPrincipal* principal = &p;
    // Registered ahead of Confirma and regardless of n, so a product that had no rows is logged
    // too. The code is captured by value, the data module by pointer.
    uow.AposConfirmar([principal, iCodEst] {
        principal->RegistraLOG(s("Removeu todas as aplicações"), s("prod de Cod Interno:") + QString::number(iCodEst));
    });
    uow.Confirma();
    return n;
}

// Refuses on a full list before looking for a repeat. Only the version code is compared;
// v.iCodModelo is not checked against this model, and Grava takes the model code from the TModelo
// itself.
bool TModelo::AddVersao(const TVersao& v)
{
    if (Versoes.size() >= kMaxVersoes)
        return false;
    for (const TVersao& x : std::as_const(Versoes))
        if (x.iCodVersao == v.iCodVersao)
            return false;
    Versoes << v;
    return true;
}

// A code that is not in the list changes nothing.
void TModelo::RemoveVersao(int iCodVersao)
{
    Versoes.removeIf([iCodVersao](const TVersao& v) { return v.iCodVersao == iCodVersao; });
}

// The model is copied in with the versions it already has. On a repeated code the stored model
// stays as it was, and the versions of m are not merged into it.
bool TAplicacao::AddModelo(const TModelo& m)
{
    if (Modelos.size() >= kMaxModelos)
        return false;
    for (const TModelo& x : std::as_const(Modelos))
        if (x.iCodModelo == m.iCodModelo)
            return false;
    Modelos << m;
    return true;
}

void TAplicacao::RemoveModelo(int iCodModelo)
{
    Modelos.removeIf([iCodModelo](const TModelo& m) { return m.iCodModelo == iCodModelo; });
}

// The pointer leads into the list itself, so versions added through it are kept. Use it at once:
// adding or removing a model may move the elements and leave it dangling. Null when the code is
// not there.
TModelo* TAplicacao::Modelo(int iCodModelo)
{
    for (TModelo& m : Modelos)
        if (m.iCodModelo == iCodModelo)
            return &m;
    return nullptr;
}

// A server year of 2024 gives 2025; a two-digit 24 gives 25 and then 2025.
int AnoMaximo(TDMPrincipal& p)
{
    int ano = p.DataServidor().year() + 1;
    if (ano < 2000)
        ano += 2000;
    return ano;
}

QStringList Anos(int iAnoMax)
{
    QStringList r{QStringLiteral("TODOS")};
    for (int a = iAnoMax; a >= 1949; --a)
        r << QString::number(a);
    return r;
}

// Flattens the choice into model and version pairs, then crosses them with the four attributes.
// Two versions of one model plus a model without versions make 3 pairs; with 2 engines and nothing
// else ticked that is 3 x 2 = 6 candidate rows. The years are the same in each of them.
int Grava(TDMPrincipal& p, const TAplicacao& a, bool bKit, const TEspecificacoes& e)
{
    // An empty list becomes the single value -1. Without this, one attribute left unticked would
    // stop its loop and nothing would be written.
    const auto ouTodos = [](const QList<int>& l) { return l.isEmpty() ? QList<int>{-1} : l; };
    QList<std::pair<int, int>> modelosVersoes; // model, version
    if (a.Modelos.isEmpty())
        modelosVersoes << std::pair{-1, -1};
    for (const TModelo& m : a.Modelos) {
        if (m.Versoes.isEmpty())
            modelosVersoes << std::pair{m.iCodModelo, -1};
        for (const TVersao& v : m.Versoes)
            modelosVersoes << std::pair{m.iCodModelo, v.iCodVersao};
    }
    // Exactly one owner column receives iCodPK, the other gets -1, which keeps product and kit
    // rows apart even when their codes are equal.
    const int iCodEst = bKit ? -1 : a.iCodPK;
    const int iCodKit = bKit ? a.iCodPK : -1;
    // The whole "Concluir" or nothing: a refusal half-way leaves no part of the choice written.
    TUnitOfWork uow(p.DBAUTO());
    int n = 0;
    for (const auto& [modelo, versao] : std::as_const(modelosVersoes)) {
        for (int motor : ouTodos(e.motores)) {
            for (int combustivel : ouTodos(e.combustiveis)) {
                for (int transmissao : ouTodos(e.transmissoes)) {
                    for (int cor : ouTodos(e.cores)) {
                        // Bound by position to the SELECT below, so this order must match its
                        // WHERE clause. The INSERT binds by name and does not depend on it.
                        const QVariantList valores{e.iAnoAte, e.iAnoDe, combustivel, cor, iCodEst, modelo, a.iCodMontadora,
                                                   motor, transmissao, versao, iCodKit};
                        const int existe = Sql::Primeiro(p.DBAUTO(),
                                                         QStringLiteral("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_ANO_ATE = ? AND CM_ANO_DE = ? "
                                                                        "AND CM_COD_COMBUSTIVEL = ? AND CM_COD_COR = ? AND CM_COD_EST = ? "
                                                                        "AND CM_COD_MODELO = ? AND CM_COD_MONTADORA = ? AND CM_COD_MOTOR = ? "
                                                                        "AND CM_COD_SV = -1 AND CM_COD_TRANSMISSAO = ? AND CM_COD_VERSAO = ? "
                                                                        "AND CM_COD_KIT = ?"),
                                                         valores)
                                               .toInt();
                        // Only an exact match counts. A row with engine -1 does not stop one for
                        // engine 7, although it already covers that engine.
                        if (existe > 0)
                            continue;
                        QString erro;
                        const int chave = p.InsereIncrementa(
                            QStringLiteral("TAB_APLICACAO"), QStringLiteral("CM_COD_APLICACAO"),
                            QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_KIT, CM_COD_SV, CM_COD_MONTADORA, "
                                           "CM_COD_MODELO, CM_COD_VERSAO, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR, "
                                           "CM_ANO_DE, CM_ANO_ATE) VALUES (:CHAVE, :EST, :KIT, -1, :MONT, :MODELO, :VERSAO, :MOTOR, :COMB, "
                                           ":TRANSM, :COR, :DE, :ATE)"),
                            {{QStringLiteral("EST"), iCodEst}, {QStringLiteral("KIT"), iCodKit},
                             {QStringLiteral("MONT"), a.iCodMontadora}, {QStringLiteral("MODELO"), modelo},
                             {QStringLiteral("VERSAO"), versao}, {QStringLiteral("MOTOR"), motor},
                             {QStringLiteral("COMB"), combustivel}, {QStringLiteral("TRANSM"), transmissao},
                             {QStringLiteral("COR"), cor}, {QStringLiteral("DE"), e.iAnoDe}, {QStringLiteral("ATE"), e.iAnoAte}},
                            &erro);
                        // A key not above 0 means the insert failed. The throw leaves before
                        // Confirma, and the count with it.
                        if (chave <= 0)
                            throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar a aplicação. Tente novamente.") : erro);
                        ++n;
                    }
                }
            }
        }
    }
    uow.Confirma();
    // 0 is a normal result: each combination was already there.
    return n;
}

} // namespace AplicacoesVeiculo
