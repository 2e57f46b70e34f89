// The finance classification (categories, descriptions, origins: their registers, pickers and the
// options dialog of instalments) and the transfers between accounts with their fee entries, on a
// real embedded database.
#include "finance/ClassificacaoFin.h"
#include "context/Escolha.h"
#include "finance/FrmCadClassificacao.h"
#include "finance/FrmOptionConta.h"
#include "finance/FrmSelClassificacao.h"
#include "finance/FrmTransf.h"
#include "finance/ModeloClassificacao.h"
#include "finance/Transferencia.h"
#include "database/ErroBanco.h"
#include "ui/Editores.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {

QString u8CT(const char* t) { return QString::fromUtf8(t); }

QVariant valorCT(TDMPrincipal& dm, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(dm.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0) : QVariant();
}

int contaCT(TDMPrincipal& dm, const QString& sql, const QVariantList& valores = {})
{
    return valorCT(dm, sql, valores).toInt();
}

QVariantMap linhaCT(TDMPrincipal& dm, const QString& sql, const QVariant& chave)
{
    return LinhaBanco(dm, sql, {chave});
}

qint64 centavosCT(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

// What was said since `desde`, one text per notice or question.
QStringList ditasCT(const TMensagensRoteiro& msg, qsizetype desde = 0)
{
    QStringList r;
    for (qsizetype i = desde; i < msg.ditas.size(); ++i)
        r << msg.ditas.at(i).texto;
    return r;
}

const char* kRepeteCategCT = "Essa categoria já está cadastrada. Não são permitidas repetições.";
const char* kRepeteDescrCT = "Essa descrição já está cadastrada. Não são permitidas repetições.";
const char* kRepeteOrigemCT = "Esse \"Destino/Origem\" já está cadastrado. Não são permitidas repetições.";

} // namespace

// A name is stored without accents and in upper case, its blanks at either end as typed; it may
// not repeat within its kind (a description: within its category) as the database compares texts.
TEST(Classificacao, AddingNormalisesTheNameAndRefusesARepeatWithinItsKind)
{
    TTesteBanco b;
    const struct {
        const char* caso;
        TTipoClassificacao tipo;
        int iTipo, iCateg;
        const char* texto;
        const char* guardado; // null: refused
        const char* aviso;    // the notice of a refusal
    } casos[] = {
        {"two leading blanks are kept", TTipoClassificacao::Categoria, 3, 0, "  Peças", "  PECAS", nullptr},
        {"the word without them is another name", TTipoClassificacao::Categoria, 3, 0, "PECAS", "PECAS", nullptr},
        {"with the blanks again it repeats", TTipoClassificacao::Categoria, 3, 0, "  peças", nullptr, kRepeteCategCT},
        {"trailing blanks do not count", TTipoClassificacao::Categoria, 3, 0, "  PECAS   ", nullptr, kRepeteCategCT},
        {"the same word on another page", TTipoClassificacao::Categoria, 2, 0, "  peças", "  PECAS", nullptr},
        {"a system row's name repeats too", TTipoClassificacao::Categoria, 3, 0, "Tarifas Bancárias", nullptr, kRepeteCategCT},
        {"blanks only", TTipoClassificacao::Categoria, 3, 0, "   ", nullptr, "Nenhuma categoria informada."},
        {"accents go", TTipoClassificacao::Descricao, 3, 1, "Tarifa de manutenção", "TARIFA DE MANUTENCAO", nullptr},
        {"in its category it repeats", TTipoClassificacao::Descricao, 3, 1, "TARIFA DE MANUTENCAO", nullptr, kRepeteDescrCT},
        {"in another category of the kind it does not", TTipoClassificacao::Descricao, 3, 3, "tarifa de manutenção",
         "TARIFA DE MANUTENCAO", nullptr},
        {"a seeded description", TTipoClassificacao::Descricao, 3, 1, "tarifa doc", nullptr, kRepeteDescrCT},
        {"an empty description", TTipoClassificacao::Descricao, 3, 1, "", nullptr, "Nenhuma descrição informada."},
        {"an origin", TTipoClassificacao::Origem, 10, 0, "Oficina do João", "OFICINA DO JOAO", nullptr},
        {"the origin in lower case on its page", TTipoClassificacao::Origem, 10, 0, "oficina do joao", nullptr, kRepeteOrigemCT},
        {"the origin on another page", TTipoClassificacao::Origem, 9, 0, "oficina do joao", "OFICINA DO JOAO", nullptr},
        {"an empty origin", TTipoClassificacao::Origem, 9, 0, " ", nullptr, "Nenhum texto informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TClassificacaoFin logica(*b.dm, DefClassificacao(c.tipo, c.iTipo, c.iCateg));
        const TDefClassificacao& d = logica.Def();
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.sTabela);
        const int antes = contaCT(*b.dm, contagem);
        const qsizetype ditas = b.msg.ditas.size();
        const int iCod = logica.Cadastra(u8CT(c.texto));
        if (!c.guardado) {
            EXPECT_EQ(iCod, -1);
            EXPECT_EQ(ditasCT(b.msg, ditas), QStringList{u8CT(c.aviso)});
            EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
            EXPECT_EQ(contaCT(*b.dm, contagem), antes);
            continue;
        }
        ASSERT_GT(iCod, 0) << ditasCT(b.msg, ditas).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ditasCT(b.msg, ditas), QStringList());
        const QVariantMap r = linhaCT(*b.dm,
                                      QStringLiteral("SELECT %1 TEXTO, CM_COD_TIP_CTA TIPO, %2 CATEG, %3 FIXA FROM %4 WHERE %5 = ?")
                                          .arg(d.sCampo,
                                               c.tipo == TTipoClassificacao::Descricao ? QStringLiteral("CM_COD_CATEG_CTA")
                                                                                       : QStringLiteral("0"),
                                               c.tipo == TTipoClassificacao::Origem ? QStringLiteral("CAST(NULL AS VARCHAR(1))")
                                                                                    : QStringLiteral("CM_FIXA"),
                                               d.sTabela, d.sCampoCod),
                                      iCod);
        EXPECT_EQ(r.value(QStringLiteral("TEXTO")).toString(), u8CT(c.guardado));
        EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), c.iTipo);
        EXPECT_EQ(r.value(QStringLiteral("CATEG")).toInt(), c.iCateg);
        EXPECT_TRUE(r.value(QStringLiteral("FIXA")).isNull()) << "only the system's own rows are marked";
    }
}

// Four stations adding one name at once make one row; the others are told it repeats.
TEST(Classificacao, StationsAddingOneNameTogetherMakeOneRow)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    constexpr int kEstacoes = 4;
    std::atomic<int> feitas{0};
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int) {
        for (int n = 0; n < 4; ++n)
            if (TClassificacaoFin(dm, DefClassificacao(TTipoClassificacao::Origem, 10)).Cadastra(QStringLiteral("POSTO %1").arg(n)) > 0)
                ++feitas;
    });
    for (int i = 0; i < kEstacoes; ++i)
        EXPECT_EQ(erros[i], "") << i;
    EXPECT_EQ(feitas.load(), 4);
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    EXPECT_EQ(contaCT(dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_DESCR STARTING WITH 'POSTO '")), 4);
}

// A rename is normalised and refused for a system row, a blank text, or the text of another row
// of the kind, whatever its category.
TEST(Classificacao, RenamingKeepsTheRulesOfTheKind)
{
    TTesteBanco b;
    // Category 3 is kind 3's seeded "TRANSFERENCIAS"; description 6 is its "SAIDA DE VALORES".
    TClassificacaoFin descr(*b.dm, DefClassificacao(TTipoClassificacao::Descricao, 3, 1));
    const int iOutra = descr.Cadastra(QStringLiteral("MANUTENCAO"));
    descr.Def().iCodCateg = 3;
    const int iMinha = descr.Cadastra(QStringLiteral("ESTORNO"));
    TClassificacaoFin categ(*b.dm, DefClassificacao(TTipoClassificacao::Categoria, 3));
    const int iCateg = categ.Cadastra(QStringLiteral("SERVICOS"));
    ASSERT_GT(iOutra, 0);
    ASSERT_GT(iMinha, 0);
    ASSERT_GT(iCateg, 0);
    const struct {
        const char* caso;
        TClassificacaoFin* logica;
        int iCodigo;
        const char* texto;
        const char* guardado; // null: refused
        const char* aviso;
    } casos[] = {
        {"a description to another category's text of the kind", &descr, iMinha, "manutenção", nullptr, kRepeteDescrCT},
        {"a description to a seeded text of the kind", &descr, iMinha, "Tarifa TED", nullptr, kRepeteDescrCT},
        {"a system description", &descr, 6, "SAIDAS", nullptr,
         "Essa descrição é utilizada pelo sistema, portanto, não pode ser alterada."},
        {"a blank name", &descr, iMinha, "  ", nullptr, "Nenhuma descrição informada."},
        {"a new text, normalised", &descr, iMinha, "Estorno de tarifa", "ESTORNO DE TARIFA", nullptr},
        {"the row's own text again", &descr, iMinha, "ESTORNO DE TARIFA", "ESTORNO DE TARIFA", nullptr},
        {"a system category", &categ, 1, "TARIFAS", nullptr,
         "Essa categoria é utilizada pelo sistema, portanto, não pode ser alterada."},
        {"a category to a seeded name of its kind", &categ, iCateg, "transferências", nullptr, kRepeteCategCT},
        {"a category to a name of another kind", &categ, iCateg, "RECEITAS DIVERSAS", "RECEITAS DIVERSAS", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TDefClassificacao& d = c.logica->Def();
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(d.sCampo, d.sTabela, d.sCampoCod);
        const QString antes = valorCT(*b.dm, sql, {c.iCodigo}).toString();
        const qsizetype ditas = b.msg.ditas.size();
        const bool ok = c.logica->Renomeia(c.iCodigo, u8CT(c.texto));
        EXPECT_EQ(ok, c.guardado != nullptr);
        EXPECT_EQ(valorCT(*b.dm, sql, {c.iCodigo}).toString(), c.guardado ? u8CT(c.guardado) : antes);
        EXPECT_EQ(ditasCT(b.msg, ditas), c.aviso ? QStringList{u8CT(c.aviso)} : QStringList());
    }
    // The list refuses to start typing over a system row, with the same notice.
    const qsizetype ditas = b.msg.ditas.size();
    EXPECT_FALSE(categ.PodeAlterar({1, QStringLiteral("TARIFAS BANCARIAS"), true}));
    EXPECT_TRUE(categ.PodeAlterar({iCateg, QStringLiteral("RECEITAS DIVERSAS"), false}));
    EXPECT_EQ(ditasCT(b.msg, ditas), QStringList{u8CT("Essa categoria é utilizada pelo sistema, portanto, não pode ser alterada.")});
}

// "Excluir": an empty list, a system row and a row in use are refused; a category with
// descriptions but no entries goes and its descriptions stay. A repeating entry is a use as well:
// its later occurrences would point at nothing.
TEST(Classificacao, DeletingRefusesSystemRowsAndRowsInUse)
{
    TTesteBanco b;
    TClassificacaoFin categ(*b.dm, DefClassificacao(TTipoClassificacao::Categoria, 2));
    TClassificacaoFin origem(*b.dm, DefClassificacao(TTipoClassificacao::Origem, 2));
    const int iLivre = categ.Cadastra(QStringLiteral("ALUGUEL"));
    const int iComDescr = categ.Cadastra(QStringLiteral("ENERGIA"));
    const int iUsada = categ.Cadastra(QStringLiteral("AGUA"));
    const int iRecorrente = categ.Cadastra(QStringLiteral("INTERNET"));
    const int iOrigemUsada = origem.Cadastra(QStringLiteral("IMOBILIARIA"));
    const int iDescr = TClassificacaoFin(*b.dm, DefClassificacao(TTipoClassificacao::Descricao, 2, iComDescr)).Cadastra(QStringLiteral("CONTA DE LUZ"));
    ASSERT_GT(iDescr, 0);
    b.Sql(QStringLiteral("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CATEG_CTA, CM_COD_ORIG_DEST, CM_COD_TIP_CTA) "
                         "VALUES (900, %1, %2, 2)").arg(iUsada).arg(iOrigemUsada));
    b.Sql(QStringLiteral("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_CATEG_CTA, CM_COD_TIP_CTA) VALUES (900, %1, 2)")
              .arg(iRecorrente));
    const struct {
        const char* caso;
        TClassificacaoFin* logica;
        std::optional<TClassificacaoFin::TItem> item; // none: the list is empty
        bool resposta;                                // to the question, when asked
        const char* aviso;                            // the notice, or null when it goes
        bool bPergunta;
    } casos[] = {
        {"an empty list", &categ, std::nullopt, true, "Nenhuma categoria selecionada para ser removida.", false},
        {"an empty list of origins", &origem, std::nullopt, true, "Nenhuma item selecionado para ser removido.", false},
        {"a system category", &categ, TClassificacaoFin::TItem{1, QStringLiteral("TARIFAS BANCARIAS"), true}, true,
         "Essa categoria é utilizada pelo sistema, portanto, não pode ser excluída.", false},
        {"answered No", &categ, TClassificacaoFin::TItem{iLivre, QStringLiteral("ALUGUEL"), false}, false, "", true},
        {"used by an entry", &categ, TClassificacaoFin::TItem{iUsada, QStringLiteral("AGUA"), false}, true,
         "Essa categoria está sendo utilizada e não pode ser removida.", true},
        {"used by a repeating entry", &categ, TClassificacaoFin::TItem{iRecorrente, QStringLiteral("INTERNET"), false}, true,
         "Essa categoria está sendo utilizada e não pode ser removida.", true},
        {"an origin used by an entry", &origem, TClassificacaoFin::TItem{iOrigemUsada, QStringLiteral("IMOBILIARIA"), false},
         true, "Esse \"Destino/Origem\" está sendo utilizado e não pode ser removido.", true},
        {"with descriptions and no entries", &categ, TClassificacaoFin::TItem{iComDescr, QStringLiteral("ENERGIA"), false},
         true, nullptr, true},
        {"a free one", &categ, TClassificacaoFin::TItem{iLivre, QStringLiteral("ALUGUEL"), false}, true, nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TDefClassificacao& d = c.logica->Def();
        const QString existe = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d.sTabela, d.sCampoCod);
        const int iCod = c.item ? c.item->iCodigo : -1;
        b.msg.respostas = {c.resposta};
        const qsizetype ditas = b.msg.ditas.size();
        const bool excluiu = c.logica->Exclui(c.item ? &*c.item : nullptr);
        b.msg.respostas.clear();
        EXPECT_EQ(excluiu, c.aviso == nullptr);
        QStringList esperadas;
        if (c.bPergunta)
            esperadas << (d.tipo == TTipoClassificacao::Origem ? u8CT("Deseja remover o \"Destino/Origem\" selecionado?")
                                                                : u8CT("Deseja remover a categoria selecionada?"));
        if (c.aviso && *c.aviso)
            esperadas << u8CT(c.aviso);
        EXPECT_EQ(ditasCT(b.msg, ditas), esperadas);
        if (iCod > 0)
            EXPECT_EQ(contaCT(*b.dm, existe, {iCod}), c.aviso ? 1 : 0);
    }
    EXPECT_EQ(contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {iDescr}), 1);
}

// The picker's list holds the rows containing the search, of its kind (and category), by text;
// the search is read as names are stored, so lower case and accents find them.
TEST(Classificacao, ThePickerFindsTheRowsContainingTheSearch)
{
    TTesteBanco b;
    TClassificacaoFin origem(*b.dm, DefClassificacao(TTipoClassificacao::Origem, 10));
    for (const char* n : {"POSTO SAO JOAO", "JOAO PECAS", "MERCADO CENTRAL"})
        origem.Cadastra(u8CT(n));
    origem.Def().iTipoConta = 9;
    origem.Cadastra(QStringLiteral("JOAO CLIENTE"));
    const struct {
        const char* caso;
        TTipoClassificacao tipo;
        int iTipo, iCateg;
        const char* pesquisa;
        QStringList linhas;
    } casos[] = {
        {"an origin anywhere in the text, in order", TTipoClassificacao::Origem, 10, 0, "JOAO",
         {QStringLiteral("JOAO PECAS"), QStringLiteral("POSTO SAO JOAO")}},
        {"typed in lower case with an accent", TTipoClassificacao::Origem, 10, 0, "joão",
         {QStringLiteral("JOAO PECAS"), QStringLiteral("POSTO SAO JOAO")}},
        {"every kind when none is given", TTipoClassificacao::Origem, 0, 0, "joao",
         {QStringLiteral("JOAO CLIENTE"), QStringLiteral("JOAO PECAS"), QStringLiteral("POSTO SAO JOAO")}},
        {"no search lists the kind", TTipoClassificacao::Origem, 9, 0, "", {QStringLiteral("JOAO CLIENTE")}},
        {"the descriptions of the category only", TTipoClassificacao::Descricao, 3, 1, "tarifa",
         {QStringLiteral("TARIFA DOC"), QStringLiteral("TARIFA SAQUE"), QStringLiteral("TARIFA TED"),
          QStringLiteral("TARIFA TRANSFERENCIA")}},
        {"a category of no description", TTipoClassificacao::Descricao, 3, 0, "", {}},
        {"the categories of a kind", TTipoClassificacao::Categoria, 3, 0, "",
         {QStringLiteral("TARIFAS BANCARIAS"), QStringLiteral("TRANSFERENCIAS")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList achadas;
        for (const auto& i : TClassificacaoFin(*b.dm, DefClassificacao(c.tipo, c.iTipo, c.iCateg)).Filtra(u8CT(c.pesquisa)))
            achadas << i.sTexto;
        EXPECT_EQ(achadas, c.linhas);
    }
}

// "Nova" in a picker: the text normalised and checked as in the registers, with the picker's own
// words; the new row is chosen when the user says so. The opener's extra columns are column names
// and whole numbers only.
TEST(Classificacao, ThePickersQuickCreateChoosesTheNewRowWhenAsked)
{
    TTesteBanco b;
    const auto destino = [] {
        TDefClassificacao d = DefClassificacao(TTipoClassificacao::Origem, 2);
        d.sTitulo = QStringLiteral("Destino");
        d.sSufixo = QStringLiteral("o");
        return d;
    };
    const auto extras = [](const char* campos, const char* valores) {
        TDefClassificacao d = DefClassificacao(TTipoClassificacao::Descricao, 0);
        d.sCamposInsert = QString::fromLatin1(campos);
        d.sValoresInsert = QString::fromLatin1(valores);
        return d;
    };
    const struct {
        const char* caso;
        TDefClassificacao def;
        const char* texto;
        bool resposta;        // to "Deseja selecionar ..."
        const char* pergunta; // null: not asked
        const char* aviso;    // null: none
        bool bCriada;
    } casos[] = {
        {"a category chosen", DefClassificacao(TTipoClassificacao::Categoria, 4), "Salários", true,
         "Deseja selecionar a Categoria que acabou de ser criada", nullptr, true},
        {"the same category again", DefClassificacao(TTipoClassificacao::Categoria, 4), "salarios", true, nullptr,
         "Essa Categoria já está cadastrada. Não são permitidas repetições.", false},
        {"a destination not chosen", destino(), "Contador", false,
         "Deseja selecionar o Destino que acabou de ser criado", nullptr, true},
        {"the same destination", destino(), "CONTADOR ", false, nullptr,
         "Esse Destino já está cadastrado. Não são permitidas repetições.", false},
        {"a blank text does nothing", destino(), "  ", true, nullptr, nullptr, false},
        {"the opener's columns and values", extras(",CM_COD_TIP_CTA,CM_COD_CATEG_CTA", ", 5, 2"), "ICMS", true,
         "Deseja selecionar a Descrição que acabou de ser criada", nullptr, true},
        {"a value that is no number", extras(",CM_COD_TIP_CTA", ",5); DELETE FROM TAB_CONTAS"), "ISS", true, nullptr,
         "Não foi possível criar a Descrição. Tente novamente.", false},
        {"columns and values that do not pair", extras(",CM_COD_TIP_CTA,CM_COD_CATEG_CTA", ",5"), "ISS", true, nullptr,
         "Não foi possível criar a Descrição. Tente novamente.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TClassificacaoFin logica(*b.dm, c.def);
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.def.sTabela);
        const int antes = contaCT(*b.dm, contagem);
        b.msg.respostas = {c.resposta};
        const qsizetype ditas = b.msg.ditas.size();
        const int iCod = logica.CriaRapido(u8CT(c.texto));
        b.msg.respostas.clear();
        QStringList esperadas;
        if (c.aviso)
            esperadas << u8CT(c.aviso);
        if (c.pergunta)
            esperadas << u8CT(c.pergunta);
        EXPECT_EQ(ditasCT(b.msg, ditas), esperadas);
        EXPECT_EQ(contaCT(*b.dm, contagem), antes + (c.bCriada ? 1 : 0));
        const int esperado = c.bCriada && c.resposta ? contaCT(*b.dm, QStringLiteral("SELECT MAX(%1) FROM %2").arg(c.def.sCampoCod, c.def.sTabela)) : 0;
        EXPECT_EQ(logica.Escolha().value_or(0), esperado);
        EXPECT_EQ(iCod, c.aviso ? -1 : esperado);
    }
    EXPECT_EQ(contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_DESCR = 'ICMS' AND "
                                            "CM_COD_TIP_CTA = 5 AND CM_COD_CATEG_CTA = 2")),
              1);
    EXPECT_EQ(contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_DESCR = 'CONTADOR' AND "
                                            "CM_COD_TIP_CTA = 2")),
              1);
}

// The pickers' windows: Enter in the search lists and moves to the list, Enter there hands the row
// back, Esc hands nothing back. "Nova" asks the right of its screen first (categories 53,
// descriptions 54, origins none): refused, nothing is asked nor made; granted, the new row is
// made and chosen.
TEST(SelClassificacao, ThePickersAskTheirRightAndHandTheChoiceBack)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    int iPer = 1;
    for (const int tela : {53, 54, 56})
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, 5, %2, %3)")
                  .arg(iPer++)
                  .arg(tela)
                  .arg(tela == 56 ? 0 : 1));
    b.dm->iCodLogado = 5;
    const struct {
        const char* classe;
        int tela; // 0: no right asked
        const char* pesquisa;
        const char* primeira; // the first row found
    } casos[] = {
        {"TFrmSelCateg", 53, "transf", "TRANSFERENCIAS"},
        {"TFrmSelDescr", 54, "ted", "TARIFA TED"},
        {"TFrmSelOrigem", 0, "", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmSelClassificacao>(j, QString::fromLatin1(c.classe), *b.dm, nullptr,
                                                     {{"iTipoConta", 3}, {"iCodCateg", 1}});
        ASSERT_NE(w, nullptr);
        int pedidos = 0;
        const auto pedeTexto = [&pedidos](const QString&, QString& sTexto) {
            ++pedidos;
            sTexto = QStringLiteral("novo registro");
            return true;
        };
        w->PedeTexto = pedeTexto;
        if (c.primeira) {
            DigitaEm(w->EdtPesquisa, QString::fromLatin1(c.pesquisa));
            QTest::keyClick(w->EdtPesquisa, Qt::Key_Return);
            EXPECT_TRUE(w->GrdLista->hasFocus());
            EXPECT_EQ(w->Modelo->Item(0)->sTexto, QString::fromLatin1(c.primeira));
            QTest::keyClick(w->GrdLista, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->property(Janelas::kPropriedadeEscolha).isValid());
            w->show();
            QTest::keyClick(w->GrdLista, Qt::Key_Return);
            EXPECT_EQ(w->result(), QDialog::Accepted);
            EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).toInt(), w->Modelo->Item(0)->iCodigo);
            w = MostraJanela<TFrmSelClassificacao>(j, QString::fromLatin1(c.classe), *b.dm, nullptr,
                                                   {{"iTipoConta", 3}, {"iCodCateg", 1}});
            w->PedeTexto = pedeTexto;
        }
        const qsizetype idAntes = b.msg.pedidosID.size();
        b.msg.respostas = {true};
        w->BtnNova->click();
        b.msg.respostas.clear();
        const int criadas = contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'NOVO REGISTRO'")
                                               .arg(w->Logica.Def().sTabela, w->Logica.Def().sCampo));
        if (c.tela) {
            ASSERT_EQ(b.msg.pedidosID.size(), idAntes + 1);
            EXPECT_EQ(b.msg.pedidosID.last().iCodTel, c.tela);
            EXPECT_EQ(pedidos, 0);
            EXPECT_EQ(criadas, 0);
            EXPECT_TRUE(w->isVisible());
            continue;
        }
        EXPECT_EQ(b.msg.pedidosID.size(), idAntes);
        EXPECT_EQ(pedidos, 1);
        EXPECT_EQ(criadas, 1);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_GT(w->Logica.Escolha().value_or(0), 0);
    }
}

// "OPÇÕES" is left only through a choice, which it hands back in sOpcao.
TEST(OptionConta, TheDialogIsLeftOnlyThroughAChoice)
{
    TTesteBanco b;
    const struct {
        const char* opcao; // the option button clicked, or null
        const char* codigo;
    } casos[] = {
        {nullptr, nullptr}, {"RbEssa", "ESSA"}, {"RbTodas", "TODAS"}, {"RbFuturas", "FUTURAS"}, {"RbAnteriores", "ANTERIORES"},
    };
    const QString semOpcao = u8CT("Necessário selecionar uma das opções.");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao ? c.opcao : "none");
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmOptionConta>(j, QStringLiteral("TFrmOptionConta"), *b.dm, nullptr,
                                                {{"sAcao", QStringLiteral("EXCLUIR")}});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->RgOpcoes->title(), QStringLiteral("EXCLUIR"));
        const qsizetype ditas = b.msg.ditas.size();
        // Esc, the close keys and "OK" without a choice all keep it open.
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        if (!c.opcao)
            w->BtnOK->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->Confirmada());
        EXPECT_EQ(ditasCT(b.msg, ditas), QStringList(c.opcao ? 2 : 3, semOpcao));
        if (!c.opcao)
            continue;
        AchaControle<QRadioButton>(w, c.opcao)->click();
        w->BtnOK->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(w->Confirmada(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).toString(), QString::fromLatin1(c.codigo));
    }
}

// ---- transfers -------------------------------------------------------------------------------

namespace {

// Two bank accounts beside the internal cash (1): 2 charges 6,50 a DOC and 8,50 a TED, 3 nothing.
struct TContasCT {
    TTesteBanco b;
    TContasCT()
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_COD_TIP_BCO_CTA, CM_TAR_DOC, CM_TAR_TED) "
                             "VALUES (2, 'BANCO DO BRASIL', 1, 6.50, 8.50)"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_COD_TIP_BCO_CTA, CM_TAR_DOC, CM_TAR_TED) "
                             "VALUES (3, 'CAIXA ECONOMICA', 1, 0, 0)"));
    }
    int Transferencias() { return contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSF")); }
    int Lancamentos() { return contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")); }
    QVariantMap Transf(int iCod)
    {
        return linhaCT(*b.dm, QStringLiteral("SELECT * FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), iCod);
    }
    QVariantMap Conta(int iCod) { return linhaCT(*b.dm, QStringLiteral("SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), iCod); }
    // A valid new transfer of 1.500,00 from 2 to 3.
    void Preenche(TTransferencia& t)
    {
        t.Novo();
        auto& d = t.Dados();
        d.iCodBcoOrig = 2;
        d.iCodBcoDest = 3;
        d.sTipo = QStringLiteral("TRANSF");
        d.iValor = TCentavos::DeCentavos(150000);
        d.datCred = d.datDebito.addDays(1);
    }
};

} // namespace

// The checks of "Salvar", in their order: each refusal names its control and writes nothing; a
// fee typed while "Com taxa" is unchecked is stored as 0.
TEST(Transferencia, TheSaveChecksRefuseBeforeAnythingIsWritten)
{
    TContasCT f;
    using C = TTransferencia::TCampo;
    using D = TTransferencia::TDados;
    const struct {
        const char* caso;
        std::function<void(D&)> muda;
        const char* aviso; // null: saved
        C campo;
    } casos[] = {
        {"no origin", [](D& d) { d.iCodBcoOrig = -1; }, "Necessário selecionar o Banco/Conta de origem.", C::Origem},
        {"no origin and no destination", [](D& d) { d.iCodBcoOrig = 0; d.iCodBcoDest = -1; },
         "Necessário selecionar o Banco/Conta de origem.", C::Origem},
        {"no destination", [](D& d) { d.iCodBcoDest = -1; }, "Necessário selecionar o Banco/Conta de destino.", C::Destino},
        {"the same account", [](D& d) { d.iCodBcoDest = 2; }, "As contas de origem e destino não podem ser a mesma conta.",
         C::Destino},
        {"the same account and no credit date", [](D& d) { d.iCodBcoDest = 2; d.datCred = QDate(); },
         "As contas de origem e destino não podem ser a mesma conta.", C::Destino},
        {"no credit date", [](D& d) { d.datCred = QDate(); }, "Necessário informar a data de crédito.", C::Credito},
        {"no kind", [](D& d) { d.sTipo = QStringLiteral("  "); }, "Necessário selecionar o tipo de transferência.", C::Tipo},
        {"a zero value", [](D& d) { d.iValor = TCentavos::DeCentavos(0); }, "O valor da transferência deve ser maior que zero.", C::Valor},
        {"a negative value", [](D& d) { d.iValor = TCentavos::DeCentavos(-1); }, "O valor da transferência deve ser maior que zero.", C::Valor},
        {"a fee of 0 checked", [](D& d) { d.bComTaxa = true; d.iTaxa = TCentavos::DeCentavos(0); },
         "O valor da taxa deve ser maior que zero, quando a opção: COM TAXA - estiver marcarda.", C::Taxa},
        {"a history the column cannot keep", [](D& d) { d.sHistorico = QString(501, QLatin1Char('x')); }, "", C::Historico},
        {"a fee typed but unchecked", [](D& d) { d.bComTaxa = false; d.iTaxa = TCentavos::DeCentavos(700); }, nullptr, C::Nenhum},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTransferencia t(*f.b.dm);
        f.Preenche(t);
        c.muda(t.Dados());
        const int transf = f.Transferencias(), contas = f.Lancamentos();
        const qsizetype ditas = f.b.msg.ditas.size();
        const bool salvou = t.Salva();
        EXPECT_EQ(salvou, c.aviso == nullptr);
        EXPECT_EQ(t.CampoRecusado(), c.campo);
        if (c.aviso) {
            ASSERT_EQ(f.b.msg.ditas.size(), ditas + 1);
            if (*c.aviso)
                EXPECT_EQ(f.b.msg.ditas.last().texto, u8CT(c.aviso));
            EXPECT_EQ(f.b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
            EXPECT_EQ(f.Transferencias(), transf);
            EXPECT_TRUE(t.Nova());
            continue;
        }
        EXPECT_EQ(f.Transferencias(), transf + 1);
        EXPECT_EQ(f.Lancamentos(), contas) << "the amount itself is no finance entry";
        const QVariantMap r = f.Transf(t.Dados().iCodTransf);
        EXPECT_EQ(r.value(QStringLiteral("CM_TEM_TAXA")).toString(), QStringLiteral("N"));
        EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VAL_TAXA"))), 0);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_CONTA_TAXA")).toInt(), -1);
        EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VAL_TRANSF"))), 150000);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_BCO_ORIG")).toInt(), 2);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_BCO_DEST")).toInt(), 3);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_CXA")).toInt(), -1);
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_CAD")).toDate(), f.b.dm->DataServidor());
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_DEBITO")).toDate(), f.b.dm->DataServidor());
    }
}

// The fee's proposal: only a "DOC" or "TED" with "Com taxa" checked, from the origin account's
// fee of that kind when it has one; otherwise the fee stays as typed.
TEST(Transferencia, TheFeeIsProposedFromTheOriginAccountsFees)
{
    TContasCT f;
    const struct {
        const char* caso;
        const char* tipo;
        bool bComTaxa;
        int iOrigem;
        qint64 taxa; // after the proposal, starting from 1,00 typed
    } casos[] = {
        {"TED", "TED", true, 2, 850},          {"DOC", "DOC", true, 2, 650},
        {"TED unchecked", "TED", false, 2, 100}, {"a transfer", "TRANSF", true, 2, 100},
        {"a withdrawal", "SAQUE", true, 2, 100}, {"an account without fees", "TED", true, 3, 100},
        {"no origin", "DOC", true, -1, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTransferencia t(*f.b.dm);
        t.Novo();
        t.Dados().sTipo = QString::fromLatin1(c.tipo);
        t.Dados().bComTaxa = c.bComTaxa;
        t.Dados().iCodBcoOrig = c.iOrigem;
        t.Dados().iTaxa = TCentavos::DeCentavos(100);
        EXPECT_EQ(t.VerificaTaxa(), c.taxa != 100);
        EXPECT_EQ(t.Dados().iTaxa.Centavos(), c.taxa);
    }
}

// The fee entry lives exactly while the transfer carries a fee: made with it, kept in step with
// the transfer on every save (amount, origin account, debit date, kind), removed when the fee is
// switched off or the transfer deleted, and made again under a new key when it is switched on.
TEST(Transferencia, TheFeeEntryFollowsTheTransfer)
{
    TContasCT f;
    TTransferencia t(*f.b.dm);
    f.Preenche(t);
    t.Dados().sTipo = QStringLiteral("SAQUE");
    t.Dados().bComTaxa = true;
    t.Dados().iTaxa = TCentavos::DeCentavos(1250);
    ASSERT_TRUE(t.Salva());
    const int iCod = t.Dados().iCodTransf;
    const QDate debito = t.Dados().datDebito;
    const int iTaxa = f.Transf(iCod).value(QStringLiteral("CM_COD_CONTA_TAXA")).toInt();
    ASSERT_GT(iTaxa, 0);
    EXPECT_EQ(t.Dados().iCodContaTaxa, iTaxa);
    const QVariantMap taxa = f.Conta(iTaxa);
    const QVariantMap esperado{
        {QStringLiteral("CM_STA_TUS"), QStringLiteral("PAGO")},   {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
        {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("BANCO/CONTA")}, {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
        {QStringLiteral("CM_COD_DESCR_CTA"), 3},                 {QStringLiteral("CM_COD_CATEG_CTA"), 1},
        {QStringLiteral("CM_COD_TIP_CTA"), 3},                   {QStringLiteral("CM_COD_MEIO_PGT"), 8},
        {QStringLiteral("CM_COD_BCO_CTA"), 2},                   {QStringLiteral("CM_COD_BCO_ORIG_DEST"), 2},
        {QStringLiteral("CM_COD_CLI"), -1},                      {QStringLiteral("CM_COD_FOR"), -1},
        {QStringLiteral("CM_COD_FUN"), -1},                      {QStringLiteral("CM_COD_ORIG_DEST"), -1},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(taxa.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(centavosCT(taxa.value(QStringLiteral("CM_VALOR"))), 1250);
    EXPECT_EQ(centavosCT(taxa.value(QStringLiteral("CM_VALOR_LAN"))), 1250);
    EXPECT_EQ(taxa.value(QStringLiteral("CM_DAT_VENC")).toDate(), debito);
    EXPECT_EQ(taxa.value(QStringLiteral("CM_DAT_LANC")).toDate(), debito);
    EXPECT_TRUE(taxa.value(QStringLiteral("CM_MEIO_PGT")).isNull());
    EXPECT_TRUE(taxa.value(QStringLiteral("CM_ORIG_DEST")).isNull());

    const struct {
        const char* caso;
        std::function<void(TTransferencia::TDados&)> muda;
        bool bMesma; // the same fee entry, or a new one (or none, when switched off)
    } passos[] = {
        {"only the amount", [](auto& d) { d.iTaxa = TCentavos::DeCentavos(1990); }, true},
        {"the origin, the debit date and the kind", [&](auto& d) {
             d.iCodBcoOrig = 1;
             d.datDebito = debito.addDays(-2);
             d.sTipo = QStringLiteral("TED");
         }, true},
        {"switched off", [](auto& d) { d.bComTaxa = false; }, false},
        {"switched on again", [](auto& d) { d.bComTaxa = true; d.iTaxa = TCentavos::DeCentavos(500); }, false},
    };
    int iAnterior = iTaxa;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        TTransferencia e(*f.b.dm);
        ASSERT_TRUE(e.Carrega(iCod));
        p.muda(e.Dados());
        ASSERT_TRUE(e.Salva());
        const TTransferencia::TDados& d = e.Dados();
        const int iLink = f.Transf(iCod).value(QStringLiteral("CM_COD_CONTA_TAXA")).toInt();
        if (!d.bComTaxa) {
            EXPECT_EQ(iLink, -1);
            EXPECT_TRUE(f.Conta(iAnterior).isEmpty()) << "the fee entry is gone";
            EXPECT_EQ(f.Lancamentos(), 0);
            iAnterior = -1;
            continue;
        }
        if (p.bMesma)
            EXPECT_EQ(iLink, iAnterior);
        else
            EXPECT_GT(iLink, iTaxa) << "a new entry, under a new key";
        const QVariantMap r = f.Conta(iLink);
        EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VALOR"))), d.iTaxa.Centavos());
        EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VALOR_LAN"))), d.iTaxa.Centavos());
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_BCO_CTA")).toInt(), d.iCodBcoOrig);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_BCO_ORIG_DEST")).toInt(), d.iCodBcoOrig);
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_VENC")).toDate(), d.datDebito);
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_LANC")).toDate(), d.datDebito);
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_DESCR_CTA")).toInt(), TTransferencia::DescricaoDaTaxa(d.sTipo));
        EXPECT_EQ(f.Lancamentos(), 1);
        iAnterior = iLink;
    }

    // Deleting asks first; Yes takes the transfer and its fee entry.
    TTransferencia e(*f.b.dm);
    ASSERT_TRUE(e.Carrega(iCod));
    f.b.msg.respostas = {false};
    EXPECT_FALSE(e.Exclui());
    EXPECT_EQ(f.Transferencias(), 1);
    f.b.msg.respostas = {true};
    EXPECT_TRUE(e.Exclui());
    EXPECT_EQ(f.b.msg.ditas.last().texto, u8CT("Deseja excluir essa transferência?"));
    EXPECT_EQ(f.Transferencias(), 0);
    EXPECT_EQ(f.Lancamentos(), 0);
}

// A fee entry removed elsewhere is made again at the next save; a link that names an entry which
// is no fee (an old database's reused key) is never taken for it: that entry is left alone.
TEST(Transferencia, AFeeLinkThatNamesNoFeeEntryGetsANewOne)
{
    TContasCT f;
    TTransferencia t(*f.b.dm);
    f.Preenche(t);
    t.Dados().bComTaxa = true;
    t.Dados().iTaxa = TCentavos::DeCentavos(300);
    ASSERT_TRUE(t.Salva());
    const int iCod = t.Dados().iCodTransf;
    const int iTaxa = t.Dados().iCodContaTaxa;
    f.b.Sql(QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = %1").arg(iTaxa));
    {
        TTransferencia e(*f.b.dm);
        ASSERT_TRUE(e.Carrega(iCod));
        e.Dados().iTaxa = TCentavos::DeCentavos(450);
        ASSERT_TRUE(e.Salva());
        const int iNova = f.Transf(iCod).value(QStringLiteral("CM_COD_CONTA_TAXA")).toInt();
        EXPECT_GT(iNova, iTaxa);
        EXPECT_EQ(centavosCT(f.Conta(iNova).value(QStringLiteral("CM_VALOR"))), 450);
    }
    // The link now names a customer's receipt.
    f.b.Sql(QStringLiteral("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_VALOR) VALUES (800, 1, 2, 99)"));
    f.b.Sql(QStringLiteral("UPDATE TAB_TRANSF SET CM_COD_CONTA_TAXA = 800 WHERE CM_COD_TRANSF = %1").arg(iCod));
    for (const bool bComTaxa : {true, false}) {
        SCOPED_TRACE(bComTaxa);
        TTransferencia e(*f.b.dm);
        ASSERT_TRUE(e.Carrega(iCod));
        e.Dados().bComTaxa = bComTaxa;
        ASSERT_TRUE(e.Salva());
        EXPECT_EQ(centavosCT(f.Conta(800).value(QStringLiteral("CM_VALOR"))), 9900);
        EXPECT_EQ(f.Conta(800).value(QStringLiteral("CM_COD_TIP_CTA")).toInt(), 1);
        f.b.Sql(QStringLiteral("UPDATE TAB_TRANSF SET CM_COD_CONTA_TAXA = 800 WHERE CM_COD_TRANSF = %1").arg(iCod));
    }
    TTransferencia e(*f.b.dm);
    ASSERT_TRUE(e.Carrega(iCod));
    f.b.msg.respostas = {true};
    ASSERT_TRUE(e.Exclui());
    EXPECT_FALSE(f.Conta(800).isEmpty());
}

// A save whose fee entry is refused leaves nothing of it: no transfer row, no key taken for the
// window, the stored transfer as it was; the same save once the refusal is gone posts once.
TEST(Transferencia, AFailingStepLeavesNothing)
{
    TContasCT f;
    f.b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_TAXA 'taxa recusada'"));
    f.b.Sql(QStringLiteral("CREATE TRIGGER TESTE_TAXA_BI FOR TAB_CONTAS ACTIVE BEFORE INSERT POSITION 10 AS "
                           "BEGIN IF (NEW.CM_COD_CATEG_CTA = 1) THEN EXCEPTION E_TESTE_TAXA; END"));
    TTransferencia nova(*f.b.dm);
    f.Preenche(nova);
    nova.Dados().bComTaxa = true;
    nova.Dados().iTaxa = TCentavos::DeCentavos(990);
    EXPECT_THROW(nova.Salva(), TErroBanco);
    EXPECT_EQ(f.Transferencias(), 0);
    EXPECT_TRUE(nova.Nova());

    TTransferencia semTaxa(*f.b.dm);
    f.Preenche(semTaxa);
    ASSERT_TRUE(semTaxa.Salva());
    TTransferencia e(*f.b.dm);
    ASSERT_TRUE(e.Carrega(semTaxa.Dados().iCodTransf));
    e.Dados().iValor = TCentavos::DeCentavos(99);
    e.Dados().bComTaxa = true;
    e.Dados().iTaxa = TCentavos::DeCentavos(990);
    EXPECT_THROW(e.Salva(), TErroBanco);
    const QVariantMap r = f.Transf(semTaxa.Dados().iCodTransf);
    EXPECT_EQ(r.value(QStringLiteral("CM_TEM_TAXA")).toString(), QStringLiteral("N"));
    EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VAL_TRANSF"))), 150000);

    f.b.Sql(QStringLiteral("DROP TRIGGER TESTE_TAXA_BI"));
    ASSERT_TRUE(nova.Salva());
    ASSERT_TRUE(nova.Salva()) << "saved again: the same row";
    EXPECT_EQ(f.Transferencias(), 2);
    EXPECT_EQ(f.Lancamentos(), 1);
}

// The rows of a cash register and a transfer gone are not opened.
TEST(Transferencia, CashRegisterRowsAndMissingRowsAreNotOpened)
{
    TContasCT f;
    f.b.Sql(QStringLiteral("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, "
                           "CM_TIP_TRANSF, CM_COD_CXA) VALUES (50, 10, -1, 2, 'SGR', 1)"));
    const struct {
        int iCod;
        const char* aviso;
    } casos[] = {
        {50, "Não é possível alterar uma transferência relacionada a CAIXAS DE RECEBIMENTO da fatura."},
        {51, "Transferência não encontrada. Ela pode ter sido excluída em outra estação."},
    };
    for (const auto& c : casos) {
        TTransferencia t(*f.b.dm);
        EXPECT_FALSE(t.Carrega(c.iCod));
        EXPECT_EQ(f.b.msg.ditas.last().texto, u8CT(c.aviso));
    }
}

// The window: a new transfer opens dated today for the debit and blank for the credit; what is
// chosen and typed is saved with the fee the account proposes, and the window closes; opened
// again it shows the row, and "Excluir" deletes it after the question. "Excluir" on a transfer
// never saved closes without asking.
TEST(Transferencia, TheWindowMakesShowsAndDeletesATransfer)
{
    TContasCT f;
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmTransf>(j, QStringLiteral("TFrmTransf"), *f.b.dm, nullptr, {{"iCodTransf", -1}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtDatDebito->date(), f.b.dm->DataServidor());
    EXPECT_EQ(w->EdtDatCad->date(), f.b.dm->DataServidor());
    EXPECT_EQ(w->EdtDatCred->date(), TFrmTransf::SemData());
    EXPECT_EQ(w->CmbBcoOrig->count(), 3);
    EXPECT_EQ(w->CmbBcoOrig->currentIndex(), -1);
    EXPECT_FALSE(w->EdtTaxa->isEnabled());
    w->CmbBcoOrig->setCurrentIndex(w->CmbBcoOrig->findData(2));
    w->CmbBcoDest->setCurrentIndex(w->CmbBcoDest->findData(3));
    w->CmbTipo->setCurrentIndex(w->CmbTipo->findData(QStringLiteral("TED")));
    {
        // "..." opens the account register (here, as no window is registered, its notice) and
        // fills the lists again: what was chosen stays, and nothing is posted.
        Janelas::TEscopo semJanelas;
        w->BtnCadBco->click();
    }
    EXPECT_EQ(f.b.msg.ditas.last().texto, Janelas::kIndisponivel);
    EXPECT_EQ(w->CmbBcoOrig->currentData().toInt(), 2);
    EXPECT_EQ(w->CmbBcoDest->currentData().toInt(), 3);
    EXPECT_EQ(f.Transferencias(), 0);
    QTest::mouseClick(w->ChkTaxa, Qt::LeftButton);
    EXPECT_TRUE(w->EdtTaxa->isEnabled());
    EXPECT_EQ(w->EdtTaxa->text(), QStringLiteral("8,50"));
    DigitaEm(w->EdtValor, QStringLiteral("1.234,56"));
    w->BtnSalvar->click();
    EXPECT_EQ(f.b.msg.ditas.last().texto, u8CT("Necessário informar a data de crédito."));
    EXPECT_TRUE(w->EdtDatCred->hasFocus());
    EXPECT_TRUE(w->isVisible());
    w->EdtDatCred->setDate(f.b.dm->DataServidor().addDays(2));
    w->MemHistorico->setPlainText(u8CT("Reserva para impostos"));
    w->BtnSalvar->click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_GT(w->iCodTransf, 0);
    const QVariantMap r = f.Transf(w->iCodTransf);
    EXPECT_EQ(centavosCT(r.value(QStringLiteral("CM_VAL_TRANSF"))), 123456);
    EXPECT_EQ(r.value(QStringLiteral("CM_TIP_TRANSF")).toString(), QStringLiteral("TED"));
    EXPECT_EQ(r.value(QStringLiteral("CM_DAT_CRED")).toDate(), f.b.dm->DataServidor().addDays(2));
    EXPECT_EQ(r.value(QStringLiteral("CM_HISTORICO")).toString(), u8CT("Reserva para impostos"));
    EXPECT_EQ(centavosCT(f.Conta(r.value(QStringLiteral("CM_COD_CONTA_TAXA")).toInt()).value(QStringLiteral("CM_VALOR"))), 850);

    const int iCod = w->iCodTransf;
    auto* e = MostraJanela<TFrmTransf>(j, QStringLiteral("TFrmTransf"), *f.b.dm, nullptr, {{"iCodTransf", iCod}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CmbBcoOrig->currentData().toInt(), 2);
    EXPECT_EQ(e->CmbBcoDest->currentText(), QStringLiteral("CAIXA ECONOMICA"));
    EXPECT_EQ(e->CmbTipo->currentText(), QStringLiteral("TED"));
    EXPECT_EQ(e->EdtValor->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(e->ChkTaxa->isChecked());
    EXPECT_TRUE(e->EdtTaxa->isEnabled());
    f.b.msg.respostas = {true};
    e->BtnExcluir->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(f.Transferencias(), 0);
    EXPECT_EQ(f.Lancamentos(), 0);

    auto* n = MostraJanela<TFrmTransf>(j, QStringLiteral("TFrmTransf"), *f.b.dm, nullptr, {{"iCodTransf", -1}});
    ASSERT_NE(n, nullptr);
    const qsizetype ditas = f.b.msg.ditas.size();
    n->BtnExcluir->click();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(f.b.msg.ditas.size(), ditas);
}

// ---- the registers' windows -------------------------------------------------------------------

// A register opens on the page of its kind; a row added there (Enter in the box) belongs to that
// kind, is listed, and every page's box is emptied.
TEST(CadClassificacao, ARowAddedOnAPageIsOfItsKind)
{
    TTesteBanco b;
    for (const char* classe : {"TFrmCadCategCta", "TFrmCadOrigem"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmCadClassificacao>(j, QString::fromLatin1(classe), *b.dm, nullptr, {{"iCodTipoCta", 10}});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pgcTipos->currentIndex(), 6);
        EXPECT_EQ(w->pgcTipos->tabText(6), u8CT("OUTRAS SAÍDAS"));
        w->Paginas[0].EdtNovo->setText(QStringLiteral("SOBRA"));
        w->Paginas[6].EdtNovo->setFocus();
        w->Paginas[6].EdtNovo->setText(u8CT("Doação"));
        QTest::keyClick(w->Paginas[6].EdtNovo, Qt::Key_Return);
        const TDefClassificacao& d = w->Logica.Def();
        EXPECT_EQ(contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'DOACAO' AND CM_COD_TIP_CTA = 10")
                                     .arg(d.sTabela, d.sCampo)),
                  1);
        EXPECT_EQ(w->Paginas[6].Modelo->rowCount(), 1);
        EXPECT_EQ(w->Paginas[6].GrdLista->currentIndex().data().toString(), QStringLiteral("DOACAO"));
        EXPECT_TRUE(w->Paginas[0].EdtNovo->text().isEmpty());
        EXPECT_TRUE(w->Paginas[6].EdtNovo->text().isEmpty());
        // Another page lists its own kind.
        w->pgcTipos->setCurrentIndex(2);
        EXPECT_EQ(w->Paginas[2].Modelo->rowCount(),
                  contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_TIP_CTA = 3").arg(d.sTabela)));
    }
}

// Closing with a cell being typed asks whether to save it: Yes saves and closes, unless the save
// is refused (the window stays open); No drops the text and closes. A system row refuses to be
// typed over before anything is typed.
TEST(CadClassificacao, ClosingWithACellBeingTypedAsksAboutIt)
{
    TTesteBanco b;
    TClassificacaoFin(b.dm.operator*(), DefClassificacao(TTipoClassificacao::Categoria, 3)).Cadastra(QStringLiteral("COMBUSTIVEL"));
    const struct {
        const char* caso;
        const char* texto;
        bool resposta;
        bool bFechou;
        const char* guardado;
    } casos[] = {
        {"Yes saves", "Combustível e óleo", true, true, "COMBUSTIVEL E OLEO"},
        {"Yes with a repeated name stays open", "tarifas bancarias", true, false, "COMBUSTIVEL E OLEO"},
        {"No drops it", "OUTRO", false, true, "COMBUSTIVEL E OLEO"},
    };
    const QString pergunta = u8CT("Deseja salvar as alterações no cadastro de CATEGORIAS?");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmCadClassificacao>(j, QStringLiteral("TFrmCadCategCta"), *b.dm, nullptr, {{"iCodTipoCta", 3}});
        ASSERT_NE(w, nullptr);
        TFrmCadClassificacao::TPagina& p = w->Paginas[2];
        const int linha = p.Modelo->LinhaDe(
            contaCT(*b.dm, QStringLiteral("SELECT CM_COD_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA STARTING WITH 'COMBUSTIVEL'")));
        ASSERT_GE(linha, 0);
        p.GrdLista->setCurrentIndex(p.Modelo->index(linha, 0));
        p.GrdLista->edit(p.Modelo->index(linha, 0));
        QCoreApplication::processEvents();
        QLineEdit* editor = nullptr;
        for (QLineEdit* l : p.GrdLista->viewport()->findChildren<QLineEdit*>())
            if (l->isVisible())
                editor = l;
        ASSERT_NE(editor, nullptr);
        editor->setText(u8CT(c.texto));
        b.msg.respostas = {c.resposta};
        const qsizetype ditas = b.msg.ditas.size();
        w->reject();
        ASSERT_GT(b.msg.ditas.size(), ditas);
        EXPECT_EQ(b.msg.ditas.at(ditas).texto, pergunta);
        EXPECT_EQ(w->isVisible(), !c.bFechou);
        EXPECT_EQ(valorCT(*b.dm, QStringLiteral("SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = 3 AND "
                                                "CM_FIXA IS NULL")).toString(),
                  u8CT(c.guardado));
    }
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCadClassificacao>(j, QStringLiteral("TFrmCadCategCta"), *b.dm, nullptr, {{"iCodTipoCta", 3}});
    TFrmCadClassificacao::TPagina& p = w->Paginas[2];
    const int fixa = p.Modelo->LinhaDe(1);
    ASSERT_GE(fixa, 0);
    const qsizetype ditas = b.msg.ditas.size();
    p.GrdLista->edit(p.Modelo->index(fixa, 0));
    EXPECT_FALSE(p.GrdLista->Editando());
    EXPECT_EQ(ditasCT(b.msg, ditas), QStringList{u8CT("Essa categoria é utilizada pelo sistema, portanto, não pode ser alterada.")});
}

// The description register stays on its kind's page and, without a category, refuses every key
// typed in an entry box; once a category is chosen its descriptions are listed and added to it.
TEST(CadClassificacao, TheDescriptionRegisterIsHeldToItsKindAndCategory)
{
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoCadDescrCta>(j, QStringLiteral("TFrmNovoCadDescrCta"), *b.dm, nullptr,
                                                {{"iCodTipoCta", 3}, {"iCodCateg", 0}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pgcTipos->currentIndex(), 2);
    EXPECT_FALSE(w->TemCategoria());
    const QString semCategoria = u8CT("Necessário selecionar uma categoria antes de incluir uma DESCRIÇÃO.");
    qsizetype ditas = b.msg.ditas.size();
    DigitaEm(w->Paginas[2].EdtNovo, QStringLiteral("AB"));
    QTest::keyClick(w->Paginas[2].EdtNovo, Qt::Key_Return);
    w->Paginas[2].BtnAdicionar->click();
    EXPECT_TRUE(w->Paginas[2].EdtNovo->text().isEmpty());
    EXPECT_EQ(ditasCT(b.msg, ditas), QStringList(4, semCategoria));

    ditas = b.msg.ditas.size();
    w->pgcTipos->setCurrentIndex(0);
    EXPECT_EQ(w->pgcTipos->currentIndex(), 2);
    ASSERT_EQ(b.msg.ditas.size(), ditas + 1);
    EXPECT_EQ(b.msg.ditas.last().texto, u8CT("Não é possivel trocar de ABA."));
    EXPECT_EQ(b.msg.ditas.last().titulo, u8CT("Informação"));

    w->iCodCateg = 1;
    w->pgcTipos->setCurrentIndex(2);
    w->pgcTiposChange(2);
    EXPECT_TRUE(w->TemCategoria());
    EXPECT_EQ(w->Paginas[2].EdtCategoria->text(), QStringLiteral("TARIFAS BANCARIAS"));
    EXPECT_EQ(w->Paginas[2].Modelo->rowCount(), 4);
    DigitaEm(w->Paginas[2].EdtNovo, QStringLiteral("tarifa de extrato"));
    w->Paginas[2].BtnAdicionar->click();
    EXPECT_EQ(contaCT(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_DESCR = 'TARIFA DE EXTRATO' AND "
                                            "CM_COD_TIP_CTA = 3 AND CM_COD_CATEG_CTA = 1")),
              1);
    EXPECT_EQ(w->Paginas[2].Modelo->rowCount(), 5);
}

// The empty "Crédito" date: a click starts it from the debit date (its calendar opens there, not
// on 1899) and a date typed into it is kept; passing by with the focus leaves it empty.
TEST(Transferencia, TheEmptyCreditDateTakesAClickOrATypedDate)
{
    TContasCT f;
    for (const bool bDigita : {false, true}) {
        SCOPED_TRACE(bDigita ? "typed" : "clicked");
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmTransf>(j, QStringLiteral("TFrmTransf"), *f.b.dm, nullptr, {{"iCodTransf", -1}});
        ASSERT_NE(w, nullptr);
        w->EdtDatCred->setFocus();
        EXPECT_EQ(w->EdtDatCred->date(), TFrmTransf::SemData());
        QLineEdit* texto = w->EdtDatCred->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        if (bDigita) {
            QTest::keyClicks(w->EdtDatCred, QStringLiteral("15032027"));
            EXPECT_EQ(w->EdtDatCred->date(), QDate(2027, 3, 15)) << w->EdtDatCred->text().toStdString();
        } else {
            QTest::mouseClick(texto, Qt::LeftButton);
            EXPECT_EQ(w->EdtDatCred->date(), w->EdtDatDebito->date());
        }
        w->reject();
    }
}
