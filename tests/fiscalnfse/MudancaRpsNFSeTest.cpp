// The RPS state change every NFS-e family takes its rows with: only from the states named, the
// other columns in the same statement, the refusal when another station moved the row first.
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "support/Ambiente.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <optional>

#include <gtest/gtest.h>

namespace {

void rpsSalvador(TTesteBanco& banco, int iCod, const QString& sSitu, const QVariant& protocolo)
{
    banco.Sql(QStringLiteral("INSERT INTO TAB_RPS_SALVADOR (CM_COD_RPS_SALVADOR, CM_SITU_RPS, CM_NUM_PROT) VALUES (?, ?, ?)"),
              {iCod, sSitu, protocolo});
}

} // namespace

TEST(MudancaRpsNFSe, MovesOnlyFromTheStatesNamed)
{
    struct Caso {
        const char* nome;
        const char* situ;
        QVariant protocolo;
        TMudancaRpsNFSe mudanca;
        bool move;
        const char* situDepois;
        QVariant protocoloDepois;
    };
    const QVariant nulo(QMetaType::fromType<QString>());
    const QList<Caso> casos = {
        {"taken for a send, the protocol cleared", "PR", "77", {{"PR"}, "EV", {"CM_NUM_PROT = NULL"}}, true, "EV", nulo},
        {"given back only while sent", "PR", "77", {{"EV"}, "PR"}, false, "PR", "77"},
        {"one of several states", "EM", "77", {{"EV", "EM"}, "CA"}, true, "CA", "77"},
        {"a column with its value", "EV", nulo, {{"EV"}, "EM", {"CM_NUM_PROT = ?"}, {"991"}}, true, "EM", "991"},
        {"the extra condition holds", "EV", nulo, {{"EV"}, "PR", {}, {}, "CM_NUM_PROT IS NULL"}, true, "PR", nulo},
        {"the extra condition fails", "EV", "12", {{"EV"}, "PR", {}, {}, "CM_NUM_PROT IS NULL"}, false, "EV", "12"},
        {"a condition with its value", "EV", "12", {{}, "CA", {}, {}, "COALESCE(CM_SITU_RPS, '') <> ?", {"CA"}}, true, "CA", "12"},
        {"no state named: from any", "EM", nulo, {{}, "PR"}, true, "PR", nulo},
        {"an edit while still prepared, the state kept", "PR", "77",
         MudancaRpsNFSe::Edicao({"PR"}, QStringList{"CM_NUM_PROT"}, {{"CM_NUM_PROT", "88"}, {"CM_SITU_RPS", "EM"}}), true, "PR", "88"},
        {"an edit of a row sent meanwhile", "EV", "77", MudancaRpsNFSe::Edicao({"PR"}, QStringList{"CM_NUM_PROT"}, {{"CM_NUM_PROT", "88"}}),
         false, "EV", "77"},
    };
    TTesteBanco banco;
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        rpsSalvador(banco, ++k, s(c.situ), c.protocolo);
        rpsSalvador(banco, 100 + k, s(c.situ), c.protocolo); // a neighbour in the same state
        EXPECT_EQ(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), TabelasRpsNFSe::kSalvador, k, c.mudanca), c.move);
        const QVariantMap r =
            banco.Linha(QStringLiteral("SELECT CM_SITU_RPS, CM_NUM_PROT FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {k});
        EXPECT_EQ(r.value(QStringLiteral("CM_SITU_RPS")).toString().trimmed(), s(c.situDepois));
        EXPECT_EQ(r.value(QStringLiteral("CM_NUM_PROT")).isNull(), c.protocoloDepois.isNull());
        EXPECT_EQ(r.value(QStringLiteral("CM_NUM_PROT")).toString().trimmed(), c.protocoloDepois.toString());
        // Only the row named moves.
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_SITU_RPS FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {100 + k}).toString().trimmed(),
                  s(c.situ));
    }
}

TEST(MudancaRpsNFSe, ASecondTakeIsRefusedWithItsNotice)
{
    TTesteBanco banco;
    rpsSalvador(banco, 1, QStringLiteral("PR"), {});
    QStringList passos;
    const auto antes = [&] { passos << QStringLiteral("progresso fechado"); };
    const TMudancaRpsNFSe envio{{QStringLiteral("PR")}, QStringLiteral("EV")};
    EXPECT_TRUE(MudancaRpsNFSe::Toma(banco.dm->DBAUTO(), TabelasRpsNFSe::kSalvador, 1, envio, banco.msg, MudancaRpsNFSe::kJaEnviado, antes));
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_TRUE(banco.msg.ditas.isEmpty());
    EXPECT_FALSE(MudancaRpsNFSe::Toma(banco.dm->DBAUTO(), TabelasRpsNFSe::kSalvador, 1, envio, banco.msg, MudancaRpsNFSe::kJaEnviado, antes));
    EXPECT_EQ(passos, QStringList{QStringLiteral("progresso fechado")});
    ASSERT_EQ(banco.msg.ditas.size(), 1);
    EXPECT_EQ(banco.msg.ditas[0].texto,
              QStringLiteral("Esse RPS já foi enviado por outra estação. Consulte a situação antes de enviá-lo novamente."));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_SITU_RPS FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = 1")).toString().trimmed(),
              QStringLiteral("EV"));
    // No work of the caller is left open.
    EXPECT_FALSE(TUnitOfWork::Aberta(banco.dm->DBAUTO()));
}

TEST(MudancaRpsNFSe, OfTwoStationsTakingOneRowOnlyOneGetsIt)
{
    TTesteBanco banco;
    constexpr int kRows = 20;
    for (int i = 1; i <= kRows; ++i)
        rpsSalvador(banco, i, QStringLiteral("PR"), {});
    std::atomic<int> tomados{0}, recusas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TMensagensRoteiro msg;
        for (int i = 1; i <= kRows; ++i) {
            if (MudancaRpsNFSe::Toma(dm.DBAUTO(), TabelasRpsNFSe::kSalvador, i, {{QStringLiteral("PR")}, QStringLiteral("EV")}, msg))
                ++tomados;
        }
        recusas += static_cast<int>(msg.ditas.size());
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(tomados.load(), kRows);
    EXPECT_EQ(recusas.load(), kRows);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_SALVADOR WHERE CM_SITU_RPS = 'EV'")).toInt(), kRows);
}

// Every family's table, in its own codes: each named transition moves the row only from the
// states it may leave; a refusal keeps the row, its other columns too, and is logged.
TEST(MudancaRpsNFSe, EachTransitionMovesOnlyFromTheStatesItMayLeaveInEveryTable)
{
    using T = TTransicaoRpsNFSe;
    using E = TSituacaoRps;
    struct Caso {
        T transicao;
        std::optional<E> de; // none: a row without state
        std::optional<E> fica; // none: refused
    };
    const Caso casos[] = {
        {T::Toma, E::Preparado, E::Enviado},         {T::Toma, E::Enviado, {}},
        {T::Toma, E::Emitido, {}},                   {T::Recebimento, E::Preparado, E::Enviado},
        {T::Recebimento, E::Enviado, E::Enviado},    {T::Recebimento, E::Emitido, {}},
        {T::Recebimento, E::Cancelado, {}},          {T::Devolucao, E::Enviado, E::Preparado},
        {T::Devolucao, E::Emitido, {}},              {T::Devolucao, E::Cancelado, {}},
        {T::Emissao, E::Enviado, E::Emitido},        {T::Emissao, E::Preparado, E::Emitido},
        {T::Emissao, E::Emitido, E::Emitido},        {T::Emissao, E::Cancelado, {}},
        {T::Cancelamento, E::Emitido, E::Cancelado}, {T::Cancelamento, E::Enviado, E::Cancelado},
        {T::Cancelamento, {}, E::Cancelado},      {T::AtivaNaCidade, E::Cancelado, E::Emitido},
        {T::AtivaNaCidade, E::Enviado, E::Emitido},
    };
    TTesteBanco banco;
    int k = 0;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        for (const Caso& c : casos) {
            const QString de = c.de ? t.Codigo(*c.de) : QString();
            SCOPED_TRACE((t.sTabela + QLatin1Char(' ') + NomeTransicaoRpsNFSe(c.transicao) + QStringLiteral(" de ") + de).toStdString());
            const int chave = 9000 + ++k;
            // The engine's RPS always names its order (-1: detached).
            const bool bZv = t.sTabela == TabelasRpsNFSe::kZv.sTabela;
            try {
                ExecutaComando(banco.dm->DBAUTO(),
                               QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (?, ?%5)")
                                   .arg(t.sTabela, t.sChave, t.sColuna, bZv ? QStringLiteral(", CM_COD_OS") : QString(),
                                        bZv ? QStringLiteral(", -1") : QString()),
                               {chave, c.de ? QVariant(de) : QVariant(QMetaType::fromType<QString>())});
            } catch (const TErroBanco&) {
                // A table whose schema gives every row a state has no row without one.
                ASSERT_FALSE(c.de.has_value());
                continue;
            }
            const bool bMoveu = MudancaRpsNFSe::GravaPassagem(*banco.dm, t, chave, c.transicao);
            EXPECT_EQ(bMoveu, c.fica.has_value());
            EXPECT_EQ(banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.sColuna, t.sTabela, t.sChave), {chave}).toString().trimmed(),
                      c.fica ? t.Codigo(*c.fica) : de);
            QSqlQuery q(banco.dm->DBLOG());
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH ?"));
            q.addBindValue(QStringLiteral("STATUS DO RPS RECUSADO %1 %2:").arg(t.sTabela).arg(chave));
            ASSERT_TRUE(q.exec() && q.next());
            EXPECT_EQ(q.value(0).toInt(), c.fica ? 0 : 1);
        }
    }
    // Outside a unit the writer is refused; a row that does not exist has nothing to refuse.
    EXPECT_THROW(MudancaRpsNFSe::Passa(*banco.dm, TabelasRpsNFSe::kZv, 1, T::Emissao), TErroProgramacao);
    EXPECT_FALSE(MudancaRpsNFSe::GravaPassagem(*banco.dm, TabelasRpsNFSe::kZv, 99999, T::Emissao));
}

// The RPS state is written by its writer alone: no statement elsewhere sets the state column of a
// family's table, and every move of the writer elsewhere is a named transition (or the support's
// correction), not a state written by hand.
TEST(MudancaRpsNFSeFontes, OnlyTheWriterSetsTheRpsState)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QStringList tabelas;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas)
        tabelas << t.sTabela;
    const QRegularExpression comando(QStringLiteral(R"(UPDATE\s+(%1)\s+SET(?:(?!\bWHERE\b)[^;])*?\b(CM_SITU_RPS|CM_STA_TUS)\s*=)").arg(tabelas.join(QLatin1Char('|'))),
                                     QRegularExpression::CaseInsensitiveOption);
    // A move written by hand: the writer's call with a brace-built change (its states in braces).
    static const QRegularExpression aMao(QStringLiteral(R"(MudancaRpsNFSe::(Muda|Grava|Toma)\([^;]*?,\s*\{\s*\{)"));
    int lidos = 0;
    QStringList fora;
    QDirIterator arquivos(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        const QString rel = QDir(src).relativeFilePath(caminho);
        if (rel == QLatin1String("fiscal/nfse/comum/MudancaRpsNFSe.h") || rel.startsWith(QLatin1String("database/sql/")))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++lidos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (const QRegularExpression* re : {&comando, &aMao})
            for (auto it = re->globalMatch(texto); it.hasNext();)
                fora << rel + QStringLiteral(": ") + it.next().captured(0).left(140);
    }
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}

// Each family's table reads its own codes, and only them: São Paulo's three letters, FGMAISS's
// words (with the older "CANCELADA"), the others' two letters.
TEST(MudancaRpsNFSe, EachFamilyReadsItsOwnStoredCodes)
{
    using E = TSituacaoRps;
    struct Caso {
        const TTabelaRpsNFSe* tabela;
        E situacao;
        const char* codigo;
    };
    const Caso casos[] = {
        {&TabelasRpsNFSe::kSalvador, E::Preparado, "PR"},    {&TabelasRpsNFSe::kSalvador, E::Enviado, "EV"},
        {&TabelasRpsNFSe::kSalvador, E::Emitido, "EM"},      {&TabelasRpsNFSe::kSalvador, E::Cancelado, "CA"},
        {&TabelasRpsNFSe::kSigCorp, E::Emitido, "EM"},       {&TabelasRpsNFSe::kZv, E::Cancelado, "CA"},
        {&TabelasRpsNFSe::kSaoPaulo, E::Preparado, "PRE"},   {&TabelasRpsNFSe::kSaoPaulo, E::Enviado, "ENV"},
        {&TabelasRpsNFSe::kSaoPaulo, E::Emitido, "EMT"},     {&TabelasRpsNFSe::kSaoPaulo, E::Cancelado, "CAN"},
        {&TabelasRpsNFSe::kFgMaiss, E::Preparado, "PREPARADA"}, {&TabelasRpsNFSe::kFgMaiss, E::Enviado, "ENVIADO"},
        {&TabelasRpsNFSe::kFgMaiss, E::Emitido, "EMITIDO"},  {&TabelasRpsNFSe::kFgMaiss, E::Cancelado, "CANCELADO"},
    };
    const char* const textos[] = {"PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"};
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tabela->sTabela + QLatin1Char(' ') + QLatin1String(c.codigo)).toStdString());
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(c.tabela->Codigo(c.situacao), codigo);
        EXPECT_EQ(c.tabela->codigos.Todos().value(static_cast<int>(c.situacao)), codigo);
        // A CHAR column's padding is no part of the code.
        EXPECT_TRUE(c.tabela->Eh(codigo + QStringLiteral("   "), c.situacao));
        EXPECT_EQ(c.tabela->Texto(codigo), QLatin1String(textos[static_cast<int>(c.situacao)]));
        for (const TTabelaRpsNFSe& outra : TabelasRpsNFSe::kTodas)
            if (outra.codigos != c.tabela->codigos) {
                bool ok = true;
                outra.codigos.Situacao(ok, codigo);
                EXPECT_FALSE(ok) << outra.sTabela.toStdString();
            }
    }
    EXPECT_TRUE(TabelasRpsNFSe::kFgMaiss.Eh(QStringLiteral("CANCELADA"), E::Cancelado));
    EXPECT_EQ(TabelasRpsNFSe::kFgMaiss.Texto(QStringLiteral("CANCELADA")), QStringLiteral("CANCELADO"));
    EXPECT_FALSE(TabelasRpsNFSe::kSalvador.Eh(QStringLiteral("CANCELADA"), E::Cancelado));
    for (const char* t : {"", "pr", "XX", "EMITIDA"}) {
        bool ok = true;
        TabelasRpsNFSe::kZv.codigos.Situacao(ok, QString::fromLatin1(t));
        EXPECT_FALSE(ok) << t;
        EXPECT_TRUE(TabelasRpsNFSe::kZv.Texto(QString::fromLatin1(t)).isEmpty()) << t;
    }
}

namespace {

// The enumerations of RPS states in one source (its comments blanked): any with a prepared, a sent,
// an issued and a cancelled value (Preparado/Preparada, Enviado/Enviada ...).
QStringList enumeracoesDeSituacaoRps(const QString& sTexto)
{
    static const QRegularExpression comentario(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression enumeracao(QStringLiteral(R"(\benum\s+(?:class\s+|struct\s+)?(\w+)[^{;]*\{([^}]*)\})"));
    static const QRegularExpression estados[] = {QRegularExpression(QStringLiteral(R"(\bPrepar\w*)")),
                                                 QRegularExpression(QStringLiteral(R"(\bEnvi\w*)")),
                                                 QRegularExpression(QStringLiteral(R"(\bEmitid\w*)")),
                                                 QRegularExpression(QStringLiteral(R"(\bCancel\w*)"))};
    QString texto = sTexto;
    texto.replace(comentario, QStringLiteral(" "));
    QStringList r;
    for (auto it = enumeracao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString valores = m.captured(2);
        if (std::all_of(std::begin(estados), std::end(estados), [&](const QRegularExpression& e) { return valores.contains(e); }))
            r << m.captured(1);
    }
    return r;
}

} // namespace

// The RPS state has one enumeration, every family's stored codes beside it as data: no family
// brings back a status enumeration (or a code table) of its own.
TEST(MudancaRpsNFSeFontes, TheRpsStateHasOneEnumerationForEveryFamily)
{
    // The check tells the enumerations the families had.
    const struct {
        const char* texto;
        int iAchadas;
    } plantados[] = {
        {"enum class TSituacaoNFSeSP {\n    Preparada, // \"PRE\"\n    Enviada,\n    Emitida,\n    Cancelada,\n};", 1},
        {"enum class TSituacaoFgMaiss { Preparada, Enviado, Emitido, Cancelado };", 1},
        {"enum TEstado : int { Preparado = 1, Enviado, Emitido = 2, Cancelado };", 1},
        {"enum class TFiltro { Todos, Emitidos, Utilizados, Cancelados };", 0},
        // Another document's states, that never goes out in a batch (the SAT's), and a filter.
        {"enum class TSituacaoSat { Preparado, Emitido, Cancelado };", 0},
        {"enum class TFiltroFatura { Emitidas, Preparadas, Recebendo, Todas, Corrigindo };", 0},
        {"// enum class TVelha { Preparado, Emitido };\nint x;", 0},
    };
    for (const auto& p : plantados)
        EXPECT_EQ(enumeracoesDeSituacaoRps(QString::fromUtf8(p.texto)).size(), p.iAchadas) << p.texto;

    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QStringList fora;
    int lidos = 0;
    QDirIterator arquivos(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        const QString rel = QDir(src).relativeFilePath(caminho);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++lidos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (const QString& e : enumeracoesDeSituacaoRps(texto))
            if (!(rel == QLatin1String("core/SituacaoRps.h") && e == QLatin1String("TSituacaoRps")))
                fora << rel + QStringLiteral(": enum ") + e;
        // The NFS-e folders keep no code table: the RPS codes are the state table's.
        if (rel.startsWith(QLatin1String("fiscal/nfse/")) && texto.contains(QLatin1String("CodigoEnum::TPar<")))
            fora << rel + QStringLiteral(": a code table of its own");
    }
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The using-directives of one source at file scope (a line that starts with it), its comments
// blanked: the library is built in unity batches, and a directive there reaches the sources that
// follow in the batch, where a family's Valor or LimpaNome meets another's.
QStringList diretivasNoArquivo(const QString& sTexto)
{
    static const QRegularExpression comentario(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression diretiva(QStringLiteral(R"(^using\s+namespace\s+([\w:]+)\s*;)"), QRegularExpression::MultilineOption);
    QString texto = sTexto;
    texto.replace(comentario, QStringLiteral(" "));
    QStringList r;
    for (auto it = diretiva.globalMatch(texto); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

} // namespace

// The NFS-e sources name their families' helpers by namespace: no using-directive at file scope.
TEST(MudancaRpsNFSeFontes, NoNFSeSourceOpensANamespaceAtFileScope)
{
    const struct {
        const char* texto;
        int iAchadas;
    } plantados[] = {
        {"} // namespace FamiliaSalvador\n\nusing namespace FamiliaSalvador;\n", 1},
        {"void f()\n{\n    using namespace zvnfs;\n}\n", 0},
        {"// using namespace FamiliaSiappa;\nint x;\n", 0},
        {"using FamiliaSiappa::Valor;\nusing namespace std::chrono_literals;\n", 1},
    };
    for (const auto& p : plantados)
        EXPECT_EQ(diretivasNoArquivo(QString::fromUtf8(p.texto)).size(), p.iAchadas) << p.texto;

    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QStringList fora;
    int lidos = 0;
    QDirIterator arquivos(src + QStringLiteral("/fiscal/nfse"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++lidos;
        for (const QString& d : diretivasNoArquivo(QString::fromUtf8(f.readAll())))
            fora << QDir(src).relativeFilePath(caminho) + QStringLiteral(": using namespace ") + d;
    }
    EXPECT_GT(lidos, 100);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}

// The families' dispatch names each family's RPS table and its key as the state's writer has them,
// whose state column and codes it reads.
TEST(MudancaRpsNFSe, TheDispatchNamesEachFamilysTableAsTheWriterHasIt)
{
    int vistas = 0;
    for (const char* sistema : {"PAULISTANA", "FGMAISS", "SALVADOR", "ZV", "BETHA", "GINFES", "SIGCORP", "IPM", "ACESSOR", "SIAPPA"}) {
        SCOPED_TRACE(sistema);
        const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(QString::fromLatin1(sistema));
        ASSERT_NE(f, nullptr);
        const TTabelaRpsNFSe* t = nullptr;
        for (const TTabelaRpsNFSe& u : TabelasRpsNFSe::kTodas)
            if (u.sTabela == QLatin1String(f->sTabelaRps))
                t = &u;
        ASSERT_NE(t, nullptr) << f->sTabelaRps;
        EXPECT_EQ(t->sChave, QLatin1String(f->sChaveRps));
        ++vistas;
    }
    EXPECT_EQ(vistas, 10);
}

// A cancelled note leaves its order: the order no longer shows that note's number, in every family
// whose table keeps the note's number; a number typed on another order, and the cancellation of a
// note whose number the order does not show, change nothing.
TEST(MudancaRpsNFSe, CancelledNoteLeavesItsOrder)
{
    TTesteBanco banco;
    int os = 700;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        if (t.guarda.sNumNFSe.isEmpty()) // FGMAISS keeps no note number, nor gives one to the order
            continue;
        SCOPED_TRACE(t.sTabela.toStdString());
        const int emitida = ++os, outra = ++os;
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_NF) VALUES (?, '42')"), {emitida});
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_NF) VALUES (?, 'PAPEL 9')"), {outra});
        for (const auto& [chave, ordem, numero] : {std::tuple{emitida, emitida, 42}, std::tuple{outra, outra, 43}})
            banco.Sql(QStringLiteral("INSERT INTO %1 (%2, CM_COD_OS, %3, %4) VALUES (?, ?, ?, ?)")
                          .arg(t.sTabela, t.sChave, t.sColuna, t.guarda.sNumNFSe),
                      {chave, ordem, t.Codigo(TSituacaoRps::Emitido), QString::number(numero)});
        for (int chave : {emitida, outra})
            EXPECT_TRUE(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), t, chave, MudancaRpsNFSe::Transicao(t, TTransicaoRpsNFSe::Cancelamento)));
        EXPECT_TRUE(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {emitida}).isNull());
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {outra}).toString(),
                  QStringLiteral("PAPEL 9"));
    }
    EXPECT_GT(os, 710);
}
