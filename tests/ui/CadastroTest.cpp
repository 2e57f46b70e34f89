// The register frame: saving with the key from Incrementa, the guards and their notices (mandatory,
// duplicate, a key not above 0, the engine's refusal), cancelling, moving off a pending row, and the
// grid window's closing question, where a refused save keeps the window and the typed row.
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* kNaoSalvou = "Não foi possível salvar o registro. Tente novamente.";

class Cadastro : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("CREATE TABLE TAB_TESTE_CAD (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_DES VARCHAR(20), CM_OBS VARCHAR(10))"));
    }
    std::unique_ptr<TCadastro> cadastro()
    {
        auto c = std::make_unique<TCadastro>(
            *b.dm, TDefCadastro{s("TAB_TESTE_CAD"), s("CM_COD"), {s("CM_DES"), s("CM_OBS")}, s("CM_DES")});
        c->Obrigatorio(s("CM_DES"), s("Campo \"Descrição\" deve estar preenchido!"));
        c->Maiusculas(s("CM_DES"));
        c->SemRepetir(s("CM_DES"), s("Essa descrição já foi cadastrada."));
        c->Abre();
        return c;
    }
    int linhas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_TESTE_CAD")).toInt(); }
    QString descricao(int cod)
    {
        return b.Valor(s("SELECT CM_DES FROM TAB_TESTE_CAD WHERE CM_COD = %1").arg(cod)).toString();
    }
};

TEST_F(Cadastro, NovoSalvaComChaveSeguinteEmMaiusculasEFicaNaLinhaSalva)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (7, 'ZEBRA')"));
    auto c = cadastro();
    ASSERT_TRUE(c->Novo());
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(c->Quantidade(), 2);
    c->DefineValor(s("CM_DES"), s("óleo fino"));
    ASSERT_TRUE(c->Salva());
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Navegando);
    EXPECT_EQ(c->UltimaChave(), 8);
    EXPECT_EQ(descricao(8), s("ÓLEO FINO"));
    // The saved row stays current wherever the order put it.
    EXPECT_EQ(c->Chave(), 8);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Cadastro, EdicaoGravaSoALinhaEPodeManterSuaPropriaDescricao)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (2, 'B')"));
    auto c = cadastro();
    ASSERT_TRUE(c->Posiciona(1));
    ASSERT_TRUE(c->DefineValor(s("CM_OBS"), s("x")));
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Editando);
    ASSERT_TRUE(c->Salva()); // "B" is its own description: no duplicate
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_TESTE_CAD WHERE CM_COD = 2")).toString(), s("x"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_OBS FROM TAB_TESTE_CAD WHERE CM_COD = 1")).isNull());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Each refusal shows its notice under "Aviso", stores nothing and leaves the typed row pending.
TEST_F(Cadastro, RecusasMostramOAvisoEDeixamALinhaPendente)
{
    struct Caso {
        const char* nome;
        const char* preparo; // statement run before the register opens, or null
        const char* descricao;
        const char* aviso;
    };
    const Caso casos[] = {
        {"obrigatório em branco", nullptr, "   ", "Campo \"Descrição\" deve estar preenchido!"},
        {"repetido depois das maiúsculas", "INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (3, 'FREIO')", "freio",
         "Essa descrição já foi cadastrada."},
        // A table holding only a reserved row -1: Incrementa gives 0, never stored.
        {"chave 0", "INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (-1, 'RESERVADA')", "nova", kNaoSalvou},
        // Longer than the column: refused before the engine is asked, naming the field.
        {"mais longa que a coluna", nullptr, "uma descrição comprida demais",
         "O campo CM_DES guarda no máximo 20 caracteres, e o texto informado tem 29."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("DELETE FROM TAB_TESTE_CAD"));
        if (k.preparo)
            b.Sql(s(k.preparo));
        const int antes = linhas();
        b.msg.ditas.clear();
        auto c = cadastro();
        ASSERT_TRUE(c->Novo());
        c->DefineValor(s("CM_DES"), s(k.descricao));
        EXPECT_FALSE(c->Salva());
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s(k.aviso));
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
        EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
        EXPECT_EQ(c->Valor(s("CM_DES")).toString().trimmed().toUpper(), s(k.descricao).trimmed().toUpper());
        EXPECT_EQ(linhas(), antes);
    }
}

// A table whose largest key is the last integer: the next number is no key above 0 and the row is
// refused instead of stored under a negative key.
// A save inside a unit that does not commit (its commit refused, as when the connection is lost
// there) leaves the row pending as typed, without the key the database never kept: the next save
// writes it once. An edit of a row another station removed meanwhile says so and saves nothing.
TEST_F(Cadastro, UnidadeDesfeitaDeixaALinhaPendenteEEdicaoDeNadaERecusada)
{
    b.Sql(s("CREATE EXCEPTION E_CAD_TESTE 'commit recusado'"));
    b.Sql(s("CREATE TRIGGER T_CAD_TESTE ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS (SELECT 1 FROM TAB_TESTE_CAD WHERE CM_DES = 'RECUSA')) THEN EXCEPTION E_CAD_TESTE; END"));
    auto c = cadastro();
    ASSERT_TRUE(c->Novo());
    c->DefineValor(s("CM_DES"), s("recusa"));
    c->DefineValor(s("CM_OBS"), s("1"));
    EXPECT_THROW(
        {
            TUnitOfWork u(b.dm->DBAUTO());
            ASSERT_TRUE(c->Salva());
            u.Confirma();
        },
        TErroBanco);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(c->Valor(s("CM_DES")).toString(), s("RECUSA"));
    EXPECT_EQ(c->Quantidade(), 1);
    b.Sql(s("DROP TRIGGER T_CAD_TESTE"));
    ASSERT_TRUE(c->Salva());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(descricao(c->UltimaChave()), s("RECUSA"));

    b.Sql(s("DELETE FROM TAB_TESTE_CAD"));
    b.msg.ditas.clear();
    ASSERT_TRUE(c->DefineValor(s("CM_OBS"), s("2")));
    EXPECT_FALSE(c->Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse registro não existe mais: foi excluído em outra estação. Nada foi salvo.")});
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Editando);
}

TEST_F(Cadastro, ChaveAlemDoUltimoInteiroNuncaGravada)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (2147483647, 'ULTIMA')"));
    auto c = cadastro();
    c->Novo();
    c->DefineValor(s("CM_DES"), s("nova"));
    EXPECT_FALSE(c->Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kNaoSalvou)});
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
}

TEST_F(Cadastro, RecusaDoBancoGuardaOMotivoDoMotor)
{
    // A refusal only the engine knows of (a text longer than its column is refused before the
    // post, see ValoresQueAColunaNaoGuardaSaoRecusadosAntesDoPost).
    b.Sql(s("CREATE EXCEPTION E_TESTE_CAD 'observacao proibida'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_CAD FOR TAB_TESTE_CAD BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_OBS = 'proibida') THEN EXCEPTION E_TESTE_CAD; END"));
    auto c = cadastro();
    c->Novo();
    c->DefineValor(s("CM_DES"), s("ok"));
    c->DefineValor(s("CM_OBS"), s("proibida"));
    EXPECT_FALSE(c->Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kNaoSalvou)});
    EXPECT_TRUE(c->UltimoErroBanco().contains(s("observacao proibida"), Qt::CaseInsensitive)) << c->UltimoErroBanco().toStdString();
    // The row stays pending and saves once mended.
    c->DefineValor(s("CM_OBS"), s("curta"));
    EXPECT_TRUE(c->Salva());
    EXPECT_EQ(linhas(), 1);
}

// Values the columns cannot keep are refused before the engine is asked, the field named by its
// title; a number typed in the Brazilian form goes as the number it reads as.
TEST_F(Cadastro, ValoresQueAColunaNaoGuardaSaoRecusadosAntesDoPost)
{
    b.Sql(s("CREATE TABLE TAB_TESTE_CAD_NUM (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_DES VARCHAR(10), CM_VAL NUMERIC(15,2), "
            "CM_QTD INTEGER)"));
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const struct {
        const char* campo;
        QVariant valor;
        const char* aviso; // null: saved
        const char* guardado;
    } casos[] = {
        {"CM_VAL", s("1.234,56"), nullptr, "1234.56"},
        {"CM_VAL", 1e20, "O valor 1e+20 não cabe no campo Valor (máximo 9.999.999.999.999,99).", nullptr},
        {"CM_VAL", s("abc"), "\"abc\" não é um número. Informe o campo Valor com algarismos, como em 1.234,56.", nullptr},
        {"CM_QTD", 1e10, "O valor 10.000.000.000 não cabe no campo Quantidade (máximo 2.147.483.647).", nullptr},
        {"CM_QTD", s("12"), nullptr, "12"},
        {"CM_DES", s("ok ") + emoji, "", nullptr},
        {"CM_DES", s("comprida demais"), "O campo Descrição guarda no máximo 10 caracteres, e o texto informado tem 15.", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        b.msg.ditas.clear();
        TCadastro c(*b.dm, TDefCadastro{s("TAB_TESTE_CAD_NUM"), s("CM_COD"), {s("CM_DES"), s("CM_VAL"), s("CM_QTD")}, {}});
        c.Rotulo(s("CM_DES"), s("Descrição"));
        c.Rotulo(s("CM_VAL"), s("Valor"));
        c.Rotulo(s("cm_qtd"), s("Quantidade"));
        c.Abre();
        ASSERT_TRUE(c.Novo());
        c.DefineValor(s(k.campo), k.valor);
        const bool salvou = c.Salva();
        EXPECT_EQ(salvou, k.aviso == nullptr) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        if (k.aviso) {
            const QString aviso = *k.aviso ? s(k.aviso)
                                           : s("O campo Descrição não aceita o caractere \"") + emoji + s("\". Apague-o ou troque-o por outro.");
            EXPECT_EQ(b.msg.Textos(), QStringList{aviso});
            EXPECT_EQ(c.CampoRecusado(), s(k.campo));
            EXPECT_EQ(c.Estado(), TEstadoCadastro::Inserindo);
            EXPECT_TRUE(c.UltimoErroBanco().isEmpty());
        } else {
            EXPECT_EQ(b.Valor(s("SELECT %1 FROM TAB_TESTE_CAD_NUM WHERE CM_COD = %2").arg(s(k.campo)).arg(c.UltimaChave())).toString(),
                      s(k.guardado));
        }
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_TESTE_CAD_NUM")).toInt(), 2);
}

// A register's name (the column that may not repeat, or one it names with Nome) holds no control
// characters: a tab or a NUL pasted into it is refused with the field's caption, nothing stored.
TEST_F(Cadastro, NomeComCaractereDeControleERecusado)
{
    const struct {
        const char* campo;
        QString valor;
        const char* aviso; // null: saved
    } casos[] = {
        {"CM_DES", s("OLEO\tFINO"), "O campo Descrição não aceita o caractere de controle U+0009 (tabulação). Apague-o."},
        {"CM_DES", QString(QStringLiteral("OLEO")) + QChar(0), "O campo Descrição não aceita o caractere de controle U+0000 (nulo). Apague-o."},
        {"CM_OBS", s("A\tB"), "O campo Obs. não aceita o caractere de controle U+0009 (tabulação). Apague-o."},
        {"CM_DES", s("OLEO FINO"), nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        b.msg.ditas.clear();
        auto c = cadastro();
        c->Rotulo(s("CM_DES"), s("Descrição"));
        c->Rotulo(s("CM_OBS"), s("Obs."));
        c->Nome(s("CM_OBS"));
        ASSERT_TRUE(c->Novo());
        if (QLatin1String(k.campo) != QLatin1String("CM_DES"))
            c->DefineValor(s("CM_DES"), s("FILTRO"));
        c->DefineValor(s(k.campo), k.valor);
        EXPECT_EQ(c->Salva(), k.aviso == nullptr);
        if (k.aviso) {
            EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
            EXPECT_EQ(c->CampoRecusado(), s(k.campo));
            EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
            EXPECT_EQ(linhas(), 0);
        } else {
            EXPECT_EQ(linhas(), 1);
        }
    }
}

TEST_F(Cadastro, GanchosDefinemPadroesRecusamEAvisamDepois)
{
    auto c = cadastro();
    int depois = 0;
    c->AposInserir = [](TCadastro& k) { k.DefineValor(s("CM_OBS"), s("PADRAO")); };
    c->AntesDeSalvar = [](TCadastro& k) {
        return k.Valor(s("CM_DES")).toString() == s("PROIBIDO") ? s("Descrição proibida.") : QString();
    };
    c->AposSalvar = [&](TCadastro&) { ++depois; };
    c->Novo();
    EXPECT_EQ(c->Valor(s("CM_OBS")).toString(), s("PADRAO"));
    c->DefineValor(s("CM_DES"), s("proibido"));
    EXPECT_FALSE(c->Salva()); // the hook sees the upper-cased text
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Descrição proibida.")});
    EXPECT_EQ(depois, 0);
    c->DefineValor(s("CM_DES"), s("liberado"));
    EXPECT_TRUE(c->Salva());
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_TESTE_CAD WHERE CM_DES = 'LIBERADO'")).toString(), s("PADRAO"));
}

TEST_F(Cadastro, CancelarDescartaNovaLinhaOuVoltaOValorGravado)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    auto c = cadastro();
    c->Novo();
    c->DefineValor(s("CM_DES"), s("B"));
    c->Cancela();
    EXPECT_EQ(c->Quantidade(), 1);
    EXPECT_EQ(c->Atual(), 0);
    c->DefineValor(s("CM_DES"), s("MUDOU"));
    c->Cancela();
    EXPECT_EQ(c->Valor(s("CM_DES")).toString(), s("A"));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(descricao(1), s("A"));
}

TEST_F(Cadastro, MudarDeLinhaSalvaAPendenteERecusadaFicaNela)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (2, 'B')"));
    auto c = cadastro();
    c->DefineValor(s("CM_DES"), s("b")); // row 0 takes another row's description
    EXPECT_FALSE(c->Proximo());
    EXPECT_EQ(c->Atual(), 0);
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Editando);
    c->DefineValor(s("CM_DES"), s("c"));
    EXPECT_TRUE(c->Primeiro()); // already there: nothing to do
    EXPECT_TRUE(c->Ultimo());   // saves "C", which now sorts last
    EXPECT_EQ(descricao(1), s("C"));
    EXPECT_EQ(c->Chave(), 1);
}

TEST_F(Cadastro, LinhaNovaIntocadaECanceladaAoSairDela)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    auto c = cadastro();
    c->Novo();
    EXPECT_TRUE(c->Primeiro());
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Navegando);
    EXPECT_EQ(c->Quantidade(), 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Cadastro, ExcluiApagaALinhaAtualEConfirma)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (2, 'B')"));
    auto c = cadastro();
    ASSERT_TRUE(c->Exclui());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(c->Quantidade(), 1);
    EXPECT_EQ(c->Chave(), 2);

    // A row another station removed first: the delete reaches nothing and says so, and the
    // register's own success notice (ExcluiSemUso's) is not shown.
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (3, 'C')"));
    c->Abre();
    ASSERT_TRUE(c->Posiciona(1));
    ASSERT_EQ(c->Chave(), 3);
    b.Sql(s("DELETE FROM TAB_TESTE_CAD WHERE CM_COD = 3"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(c->ExcluiSemUso(s("TAB_TESTE_CAD"), s("CM_OBS"), s("Em uso."), s("Excluir?"), s("Excluído com sucesso.")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Excluir?"),
                                           s("Esse registro já tinha sido excluído em outra estação. A lista foi lida novamente.")}));
    EXPECT_EQ(c->Quantidade(), 1);
}

// A register in key order reads one row again without the others: the asked row as stored now
// (a change typed over it dropped), a row stored elsewhere placed by its key, a removed one let go;
// with bReleSoGravada a save reads only the saved row. Another order falls back to every row.
TEST_F(Cadastro, ReleLinhaLeSoALinhaPedidaNoLugarDaSuaChave)
{
    for (int k : {1, 3, 5})
        b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (%1, 'L%1')").arg(k));
    TCadastro c(*b.dm, TDefCadastro{s("TAB_TESTE_CAD"), s("CM_COD"), {s("CM_DES"), s("CM_OBS")}, s("CM_COD")});
    c.bReleSoGravada = true;
    c.Abre();
    // What other stations did meanwhile.
    b.Sql(s("UPDATE TAB_TESTE_CAD SET CM_DES = 'NOVO' || CM_COD"));
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (4, 'L4')"));
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (9, 'L9')"));
    b.Sql(s("DELETE FROM TAB_TESTE_CAD WHERE CM_COD = 5"));
    const auto chaves = [&c] {
        QList<int> r;
        for (int i = 0; i < c.QuantidadeGravada(); ++i)
            r << c.ChaveEm(i);
        return r;
    };
    struct Caso {
        const char* nome;
        int chave;
        bool bAchou;
        QList<int> linhas;
        int atual;       // key current afterwards
        const char* des; // its description
    };
    const Caso casos[] = {
        {"held row, changed elsewhere", 3, true, {1, 3, 5}, 3, "NOVO3"},
        {"row stored elsewhere", 4, true, {1, 3, 4, 5}, 4, "L4"},
        {"row removed elsewhere", 5, false, {1, 3, 4}, 4, "L4"},
        {"typed change dropped", 1, true, {1, 3, 4}, 1, "NOVO1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        if (k.chave == 1)
            c.DefineValor(s("CM_DES"), s("DIGITADO"));
        EXPECT_EQ(c.ReleLinha(k.chave), k.bAchou);
        EXPECT_EQ(chaves(), k.linhas);
        EXPECT_EQ(c.Chave(), k.atual);
        EXPECT_EQ(c.Valor(s("CM_DES")).toString(), s(k.des));
        EXPECT_EQ(c.Estado(), TEstadoCadastro::Navegando);
        if (k.chave == 3)
            EXPECT_EQ(c.ValorEm(0, s("CM_DES")).toString(), s("L1")); // not asked for: as Abre read it
    }
    // A save reads the saved row only: 9, stored elsewhere, waits for the next Abre.
    ASSERT_TRUE(c.Novo());
    c.DefineValor(s("CM_DES"), s("SALVO"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(c.Chave(), 10);
    EXPECT_EQ(chaves(), (QList<int>{1, 3, 4, 10}));
    c.Abre();
    EXPECT_EQ(chaves(), (QList<int>{1, 3, 4, 9, 10}));

    auto porDescricao = cadastro();
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (11, 'A')"));
    EXPECT_TRUE(porDescricao->ReleLinha(11));
    EXPECT_EQ(porDescricao->Atual(), 0);
    EXPECT_EQ(porDescricao->Chave(), 11);
}

TEST_F(Cadastro, NomesQueNaoSaoIdentificadoresSaoRecusados)
{
    EXPECT_THROW(TCadastro(*b.dm, TDefCadastro{s("TAB_TESTE_CAD; DROP"), s("CM_COD"), {s("CM_DES")}, {}}), TErroBanco);
    EXPECT_THROW(TCadastro(*b.dm, TDefCadastro{s("TAB_TESTE_CAD"), s("CM_COD"), {s("CM_DES")}, s("CM_DES; --")}), TErroBanco);
}

// The rows of one owner (a product's CFOPs): a value repeats only among the owner's own rows.
TEST_F(Cadastro, OutraLinhaComComparaSoAsLinhasDoDono)
{
    b.Sql(s("CREATE TABLE TAB_TESTE_DONO (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_DONO INTEGER, CM_DES VARCHAR(20))"));
    b.Sql(s("INSERT INTO TAB_TESTE_DONO VALUES (1, 10, '5405')"));
    b.Sql(s("INSERT INTO TAB_TESTE_DONO VALUES (2, 10, 'VENDA')"));
    const struct {
        int dono;
        bool novo;   // a new row, or the owner's first stored row in edit
        const char* valor;
        bool maiusculas;
        bool outra;
    } casos[] = {
        {11, true, "5405", false, false},  // another owner, none of its own
        {10, true, "5405", false, true},   // the owner's own row
        {10, false, "5405", false, false}, // the row itself in edit
        {10, false, "VENDA", false, true}, // another row of the owner
        {10, true, "venda", false, false},
        {10, true, "VENDA", true, true},
        {11, true, "VENDA", true, false},
    };
    for (const auto& k : casos) {
        TCadastro c(*b.dm, TDefCadastro{s("TAB_TESTE_DONO"), s("CM_COD"), {s("CM_DONO"), s("CM_DES")}, s("CM_COD"),
                                        s("CM_DONO = :DONO"), {{s("DONO"), k.dono}}});
        c.Abre();
        if (k.novo) {
            ASSERT_TRUE(c.Novo());
        } else {
            ASSERT_TRUE(c.Posiciona(0));
            ASSERT_TRUE(c.Edita());
        }
        EXPECT_EQ(c.OutraLinhaCom(s("CM_DES"), s(k.valor), k.maiusculas), k.outra) << k.dono << ' ' << k.valor;
        c.Cancela();
    }
}

// ---- the grid window ------------------------------------------------------------------------

class Janela : public Cadastro {
protected:
    std::unique_ptr<TCadastro> c;
    std::unique_ptr<TFrmCadastroGrade> j;
    void abre(TFrmCadastroGrade::TOpcoes opcoes = {})
    {
        j.reset();
        c = cadastro();
        j = std::make_unique<TFrmCadastroGrade>(*b.dm, *c, QList<TColunaCadastro>{{s("CM_DES"), s("Descrição")}}, opcoes);
        j->show();
        QApplication::processEvents();
    }
    void TearDown() override { j.reset(); }
    QPushButton* botao(const char* nome) { return j->findChild<QPushButton*>(s(nome)); }
    TGradeCadastro* grade() { return j->findChild<TGradeCadastro*>(s("Grade")); }
    // Types into the current cell as the grid's editor hands it over.
    void digita(const QString& texto) { grade()->model()->setData(grade()->currentIndex(), texto); }
};

TEST_F(Janela, BotoesSeguemOEstadoENovoPoeOCursorNaNovaLinha)
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false;
    abre(o);
    EXPECT_TRUE(botao("BtnNovo")->isEnabled());
    EXPECT_TRUE(botao("BtnExcluir")->isEnabled());
    EXPECT_FALSE(botao("BtnSalvar")->isEnabled());
    botao("BtnNovo")->click();
    EXPECT_FALSE(botao("BtnNovo")->isEnabled());
    EXPECT_FALSE(botao("BtnExcluir")->isEnabled());
    EXPECT_TRUE(botao("BtnSalvar")->isEnabled());
    EXPECT_TRUE(botao("BtnCancelar")->isEnabled());
    EXPECT_EQ(grade()->currentIndex().row(), 0);
    digita(s("pastilha"));
    botao("BtnSalvar")->click();
    EXPECT_EQ(descricao(1), s("PASTILHA"));
    EXPECT_TRUE(botao("BtnNovo")->isEnabled());
}

TEST_F(Janela, SetaAbaixoDaUltimaLinhaAbreUmaNova)
{
    b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'A')"));
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoNaSetaAbaixo = true;
    abre(o);
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(0, 0));
    QTest::keyClick(grade(), Qt::Key_Down);
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(grade()->model()->rowCount(), 2);
}

// An empty grid starts a new row when entered; left untouched it goes unasked.
TEST_F(Janela, EscSemNadaDigitadoFechaSemPerguntar)
{
    abre();
    grade()->setFocus();
    EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
    QTest::keyClick(j.get(), Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Closing with a typed row: Yes saves (a refused save keeps the window open on the row), No drops it.
TEST_F(Janela, FecharComPendenciaPerguntaESoFechaQuandoNadaSePerde)
{
    struct Caso {
        const char* nome;
        const char* texto;
        bool sim;
        bool fecha;
        int gravadas;
    };
    const Caso casos[] = {
        {"sim e salva", "disco", true, true, 2},
        {"sim e recusada", "freio", true, false, 1},
        {"não", "disco", false, true, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("DELETE FROM TAB_TESTE_CAD"));
        b.Sql(s("INSERT INTO TAB_TESTE_CAD (CM_COD, CM_DES) VALUES (1, 'FREIO')"));
        b.msg.ditas.clear();
        abre();
        botao("BtnNovo")->click();
        digita(s(k.texto));
        b.msg.respostas = {k.sim};
        j->close();
        ASSERT_GE(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s("Os dados do cadastro foram alterados. Deseja salvá-los?"));
        EXPECT_EQ(j->isVisible(), !k.fecha);
        EXPECT_EQ(linhas(), k.gravadas);
        if (!k.fecha) {
            EXPECT_EQ(b.msg.ditas.last().texto, s("Essa descrição já foi cadastrada."));
            EXPECT_EQ(c->Estado(), TEstadoCadastro::Inserindo);
            EXPECT_EQ(c->Valor(s("CM_DES")).toString(), s("FREIO"));
            EXPECT_EQ(grade()->currentIndex().row(), c->Atual());
        }
    }
}

TEST_F(Janela, CelulaTomaNoMaximoOQueAColunaGuardaEARecusaDizOTitulo)
{
    abre();
    botao("BtnNovo")->click();
    const QModelIndex celula = grade()->model()->index(grade()->model()->rowCount() - 1, 0);
    grade()->setCurrentIndex(celula);
    grade()->edit(celula);
    auto* editor = qobject_cast<QLineEdit*>(grade()->indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 20);
    // A text put in past the editor is refused by the save, named by the grid's title.
    editor->setText(QString(25, QLatin1Char('y')));
    EXPECT_EQ(editor->text().size(), 20);
    QMetaObject::invokeMethod(grade(), "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
    digita(QString(25, QLatin1Char('x')));
    botao("BtnSalvar")->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O campo Descrição guarda no máximo 20 caracteres, e o texto informado tem 25.")});
    EXPECT_EQ(linhas(), 0);
}

// Two stations save the same value at the same moment: the second one has checked when the first
// one checks and stores, before the second one's row is written. The register's table holds the
// rule with a unique index, on the column or on its key column, and the second save is refused
// with the guard's own notice; another value is stored by both.
TEST(CadastroEntreEstacoes, ColunaQueNaoRepeteValeParaDuasEstacoes)
{
    const struct {
        const char* caso;
        const char *tabela, *chave, *campo;
        const char* outro; // another mandatory column, given "X", or null
        QVariant valor1, valor2;
        bool edita; // the second station types the value over its row 900 instead
        bool recusa;
    } casos[] = {
        {"marketing", "TAB_CAD_MKT", "CM_COD_MKT", "CM_DES_CRI", nullptr, s("INDICAÇÃO"), s("INDICAÇÃO"), false, true},
        {"marketing, outro valor", "TAB_CAD_MKT", "CM_COD_MKT", "CM_DES_CRI", nullptr, s("INDICAÇÃO"), s("RÁDIO"), false, false},
        {"índice da própria coluna", "TAB_TRAT_TIP_LGR", "CM_COD_TIP_LGR", "CM_DES_CRI", "CM_SIGLA", s("VIELA NOVA"),
         s("VIELA NOVA"), false, true},
        {"valor numérico", "TAB_CAD_ALQ", "CM_COD_ALQ", "CM_VAL_ALQ", nullptr, 17.5, 17.5, false, true},
        {"cor", "TAB_CAD_COR", "CM_COD_COR", "CM_COR", nullptr, s("GRAFITE"), s("GRAFITE"), false, true},
        {"edição para o valor novo", "TAB_CAD_FAB", "CM_COD_FAB", "CM_DES_FAB", nullptr, s("BOSCH"), s("BOSCH"), true, true},
        {"edição para outro valor", "TAB_CAD_FAB", "CM_COD_FAB", "CM_DES_FAB", nullptr, s("BOSCH"), s("MAHLE"), true, false},
    };
    const QString repetido = s("Esse valor já foi cadastrado.");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco banco;
        const QString tabela = s(c.tabela), chave = s(c.chave), campo = s(c.campo);
        QStringList campos{campo};
        if (c.outro)
            campos << s(c.outro);
        banco.Sql(s("INSERT INTO %1 (%2, %3%4) VALUES (900, %5%6)")
                      .arg(tabela, chave, campo, c.outro ? s(", ") + s(c.outro) : QString(),
                           c.valor1.typeId() == QMetaType::Double ? s("1.25") : s("'ANTIGA'"), c.outro ? s(", 'X'") : QString()));
        TMensagensRoteiro msg2;
        TDMPrincipal estacao2(msg2);
        estacao2.AtualizaDatabase();
        ASSERT_FALSE(estacao2.bProblemas);
        const auto cadastro = [&](TDMPrincipal& p) {
            auto r = std::make_unique<TCadastro>(p, TDefCadastro{tabela, chave, campos, chave});
            r->SemRepetir(campo, repetido);
            r->Abre();
            return r;
        };
        const auto digita = [&](TCadastro& r, const QVariant& valor, bool edita) {
            if (edita) {
                for (int i = 0; i < r.Quantidade(); ++i)
                    if (r.ChaveEm(i) == 900)
                        r.Posiciona(i);
                ASSERT_EQ(r.Chave(), 900);
            } else {
                ASSERT_TRUE(r.Novo());
            }
            r.DefineValor(campo, valor);
            if (c.outro)
                r.DefineValor(s(c.outro), s("X"));
        };
        const int antes = banco.Valor(s("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();

        auto cad1 = cadastro(*banco.dm);
        auto cad2 = cadastro(estacao2);
        bool salvou1 = false;
        cad2->AntesDeGravar = [&](TCadastro&) {
            digita(*cad1, c.valor1, false);
            salvou1 = cad1->Salva();
        };
        digita(*cad2, c.valor2, c.edita);
        const bool salvou = cad2->Salva();
        ASSERT_TRUE(salvou1) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(salvou, !c.recusa) << msg2.Textos().join(QLatin1Char('|')).toStdString();
        if (c.recusa) {
            EXPECT_EQ(msg2.Textos(), QStringList{repetido});
            EXPECT_EQ(cad2->CampoRecusado(), campo);
            EXPECT_TRUE(cad2->Pendente());
        }
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), antes + 1 + (salvou && !c.edita ? 1 : 0));
        // The first station's value is stored once.
        QSqlQuery q(banco.dm->DBAUTO());
        q.prepare(s("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(tabela, campo));
        q.bindValue(s(":V"), c.valor1);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
}

} // namespace
