// The service record on a real database: the value by the minute, the save checks in their
// order, the unique code, navigation by key with its fallbacks and button states, the type
// removal, inactivation, the code lock and the closing question.
#include "services/CadSv.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CadSvTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadSv sv{*b.dm};

    // A stored service; a null code or status is written as NULL.
    void servico(int cod, const char* nome, const char* codigo = nullptr, int classe = 1, int duracao = 0,
                 const char* valMin = "N", double valor = 0, const char* status = "AT", const char* srz = nullptr)
    {
        const auto texto = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, "
                             "CM_VAL_SV, CM_STA_TUS, CM_SRZ_ECF, CM_LMB_REV) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0)")
                  .arg(cod)
                  .arg(texto(nome), texto(codigo))
                  .arg(classe)
                  .arg(duracao)
                  .arg(texto(valMin))
                  .arg(valor, 0, 'f', 2)
                  .arg(texto(status), texto(srz)));
    }
    void classe(int cod, double valor)
    {
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = %1 WHERE CM_COD_CLA = %2").arg(valor, 0, 'f', 2).arg(cod));
    }
    double valorGravado(int cod)
    {
        return b.Valor(QStringLiteral("SELECT CM_VAL_SV FROM TAB_CAD_SV WHERE CM_COD_SV = %1").arg(cod)).toDouble();
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// A service's name holds no control characters: refused where it is typed, by its caption.
TEST_F(CadSvTeste, NomeComCaractereDeControleERecusado)
{
    servico(5, "TROCA DE OLEO");
    ASSERT_TRUE(sv.Abre(5));
    EXPECT_FALSE(sv.DefineCampo(s("CM_NOM_SV"), QString(QStringLiteral("TROCA")) + QChar(0) + s("\tDE OLEO")));
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("O campo Serviço não aceita os caracteres de controle U+0000 (nulo) e U+0009 (tabulação). Apague-os.")});
    EXPECT_EQ(sv.sCampoFoco, s("CM_NOM_SV"));
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 5")).toString(), s("TROCA DE OLEO"));
}

TEST(ValorPorMinuto, DuracaoVezesValorDaClasseEmCentavos)
{
    const struct {
        int duracao;
        double minuto, esperado;
    } casos[] = {{45, 1.20, 54.00}, {40, 1.50, 60.00}, {40, 1.00, 40.00}, {0, 2.50, 0.00}, {7, 0.333, 2.33}, {3, 0.335, 1.01}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TCadSv::ValorPorMinuto(c.duracao, c.minuto).Reais(), c.esperado) << c.duracao << " x " << c.minuto;
}

TEST_F(CadSvTeste, NovoPorMinutoSalvaOValorDaClasseEAcompanhaDuracaoEClasse)
{
    classe(1, 1.20);
    classe(2, 1.50);
    ASSERT_TRUE(sv.Novo());
    EXPECT_EQ(sv.Valor(QStringLiteral("CM_COD_CLA")).toInt(), 1);
    EXPECT_EQ(sv.Texto(QStringLiteral("CM_VAL_MIN")), QStringLiteral("N"));
    EXPECT_EQ(sv.Texto(QStringLiteral("CM_STA_TUS")), QStringLiteral("AT"));
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("troca de pastilhas"));
    sv.DefineCampo(QStringLiteral("CM_DUR_CAO"), 45);
    b.msg.respostas = {true};
    EXPECT_TRUE(sv.AlternaValorMinuto());
    EXPECT_FALSE(sv.Pendente()) << ultima().toStdString();
    const int cod = sv.Codigo();
    ASSERT_EQ(cod, 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("TROCA DE PASTILHAS"));
    EXPECT_DOUBLE_EQ(valorGravado(cod), 54.00);
    EXPECT_FALSE(sv.ValorEditavel());

    // The class and the duration are saved with the new value at once.
    ASSERT_TRUE(sv.MudaClasse(2));
    EXPECT_FALSE(sv.Pendente());
    EXPECT_DOUBLE_EQ(valorGravado(cod), 67.50);
    ASSERT_TRUE(sv.MudaDuracao(30));
    EXPECT_DOUBLE_EQ(valorGravado(cod), 45.00);

    // Back to a typed value: the last amount stays, and the value may be typed again.
    EXPECT_FALSE(sv.AlternaValorMinuto());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_MIN FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(valorGravado(cod), 45.00);
    EXPECT_TRUE(sv.ValorEditavel());
    // A typed value no longer follows the duration.
    ASSERT_TRUE(sv.MudaDuracao(60));
    ASSERT_TRUE(sv.Salva());
    EXPECT_DOUBLE_EQ(valorGravado(cod), 45.00);
}

TEST_F(CadSvTeste, PerguntaDoValorPorMinutoRespondidaNaoNaoMudaNada)
{
    servico(4, "REVISAO", nullptr, 1, 30, "N", 80);
    classe(1, 2.00);
    ASSERT_TRUE(sv.Abre(4));
    b.msg.respostas = {false};
    EXPECT_FALSE(sv.AlternaValorMinuto());
    EXPECT_FALSE(sv.Pendente());
    EXPECT_DOUBLE_EQ(valorGravado(4), 80.00);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja alterar o valor desse serviço para: CALCULO POR MINUTO/CLASSE"));
}

TEST_F(CadSvTeste, VerificacoesDoSalvarNaOrdem)
{
    const struct {
        const char* nome;
        QVariant garantia, lembrete;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"  ", -1, -1, "O campo serviço deve ser preenchido.", "CM_NOM_SV"},
        {"ALINHAMENTO", -1, -1, "A garantia não pode ser menor que zero.", "CM_NOM_SV"},
        {"ALINHAMENTO", 3, -1, "O lembrete de revisão não pode ser menor que zero.", "CM_LMB_REV"},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TCadSv novo(*b.dm);
        ASSERT_TRUE(novo.Novo());
        novo.DefineCampo(QStringLiteral("CM_NOM_SV"), QString::fromUtf8(c.nome));
        novo.DefineCampo(QStringLiteral("CM_GAR_TIA"), c.garantia);
        novo.DefineCampo(QStringLiteral("CM_LMB_REV"), c.lembrete);
        EXPECT_FALSE(novo.Salva());
        EXPECT_TRUE(novo.Pendente());
        EXPECT_EQ(ultima(), s(c.mensagem));
        EXPECT_EQ(novo.sCampoFoco, QString::fromLatin1(c.foco)) << c.mensagem;
        EXPECT_EQ(novo.Valor(QStringLiteral("CM_GAR_TIA")), c.garantia) << "the typed values stay";
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV")).toInt(), 0);
}

TEST_F(CadSvTeste, CodigoNaoEmBrancoNaoSeRepete)
{
    const QString jaNovo = s("Esse código de serviço já foi cadastrado, o programa não permite dois códigos de serviços repetidos.");
    const QString jaEdicao = s("Esse código de serviço ja foi cadastrado, o programa não permite dois códigos de serviços repetidos.");
    // Service 1 has "A1", services 2 and 3 no code.
    const struct {
        const char* caso;
        int abre; // 0: a new service
        const char* codigo;
        bool salva;
        QString mensagem;
    } casos[] = {
        {"insert repeating", 0, "A1", false, jaNovo},
        {"insert repeating, other case and blanks", 0, " a1 ", false, jaNovo},
        {"insert new code", 0, "B7", true, {}},
        {"insert blank code beside other blanks", 0, "", true, {}},
        {"edit to another's code", 2, "A1", false, jaEdicao},
        {"edit keeping its own code", 1, "A1", true, {}},
        {"edit blank beside other blanks", 3, "", true, {}},
    };
    for (const auto& c : casos) {
        TTesteBanco banco;
        const auto ins = [&](int cod, const char* codigo) {
            banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_VAL_MIN, CM_STA_TUS) "
                                     "VALUES (%1, 'SV', %2, 'N', 'AT')")
                          .arg(cod)
                          .arg(codigo ? QStringLiteral("'%1'").arg(QLatin1String(codigo)) : QStringLiteral("NULL")));
        };
        ins(1, "A1");
        ins(2, nullptr);
        ins(3, nullptr);
        TCadSv r(*banco.dm);
        if (c.abre > 0)
            ASSERT_TRUE(r.Abre(c.abre));
        else
            ASSERT_TRUE(r.Novo());
        r.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("OUTRO"));
        r.DefineCampo(QStringLiteral("CM_COD_SVS"), QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.Salva(), c.salva) << c.caso;
        if (!c.salva) {
            ASSERT_FALSE(banco.msg.ditas.isEmpty()) << c.caso;
            EXPECT_EQ(banco.msg.ditas.last().texto, c.mensagem) << c.caso;
            EXPECT_EQ(r.sCampoFoco, QStringLiteral("CM_COD_SVS")) << c.caso;
        }
    }
}

TEST_F(CadSvTeste, SairDoCodigoAvisaDoRepetidoEmOutroServico)
{
    servico(1, "UM", "A1");
    servico(2, "DOIS");
    ASSERT_TRUE(sv.Abre(2));
    EXPECT_TRUE(sv.CodigoRepetido(QStringLiteral("a1")));
    EXPECT_EQ(ultima(), s("Esse código de serviço ja foi cadastrado, o programa não permite dois códigos de serviços repetidos."));
    b.msg.ditas.clear();
    EXPECT_FALSE(sv.CodigoRepetido(QStringLiteral("   ")));
    EXPECT_FALSE(sv.CodigoRepetido(QStringLiteral("B2")));
    ASSERT_TRUE(sv.Abre(1));
    EXPECT_FALSE(sv.CodigoRepetido(QStringLiteral("A1"))) << "its own code";
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CadSvTeste, DoisServicosPodemTerOMesmoNome)
{
    servico(1, "ALINHAMENTO");
    servico(2, "BALANCEAMENTO");
    ASSERT_TRUE(sv.Abre(2));
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("ALINHAMENTO"));
    EXPECT_TRUE(sv.Salva()) << ultima().toStdString();
}

TEST_F(CadSvTeste, NavegacaoPelaChaveComOsRecursosEOsBotoes)
{
    servico(3, "TRES");
    servico(7, "SETE");
    servico(9, "NOVE");
    sv.AbreInicial(0);
    ASSERT_EQ(sv.Codigo(), 9);
    const auto botoes = [this] {
        const TCadSv::TBotoes x = sv.VerificaNavigator();
        return QStringLiteral("%1%2%3%4").arg(x.bPrimeiro).arg(x.bAnterior).arg(x.bProximo).arg(x.bUltimo);
    };
    EXPECT_EQ(botoes(), QStringLiteral("1100"));
    const struct {
        bool (TCadSv::*passo)();
        int chave;
        const char* botoes; // first, prior, next, last
    } passos[] = {
        {&TCadSv::Anterior, 7, "1111"}, {&TCadSv::Anterior, 3, "0011"}, {&TCadSv::Anterior, 3, "0011"},
        {&TCadSv::Proximo, 7, "1111"},  {&TCadSv::Ultimo, 9, "1100"},   {&TCadSv::Proximo, 9, "1100"},
        {&TCadSv::Primeiro, 3, "0011"},
    };
    for (const auto& p : passos) {
        EXPECT_TRUE((sv.*p.passo)());
        EXPECT_EQ(sv.Codigo(), p.chave);
        EXPECT_EQ(botoes(), QString::fromLatin1(p.botoes)) << p.chave;
    }
    // Another station removed the next one: the move goes to the one after it.
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_SV WHERE CM_COD_SV = 7"));
    EXPECT_TRUE(sv.Proximo());
    EXPECT_EQ(sv.Codigo(), 9);
    // A new service counts as key 0: below the lowest.
    ASSERT_TRUE(sv.Novo());
    EXPECT_EQ(botoes(), QStringLiteral("0011"));
    // An untouched new row is left without a question.
    EXPECT_TRUE(sv.Anterior());
    EXPECT_EQ(sv.Codigo(), 3);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CadSvTeste, UmServicoSoEDeixaAnteriorEPrimeiroLigados)
{
    servico(5, "CINCO");
    sv.AbreInicial(0);
    const TCadSv::TBotoes x = sv.VerificaNavigator();
    EXPECT_TRUE(x.bPrimeiro && x.bAnterior);
    EXPECT_FALSE(x.bProximo || x.bUltimo);
}

TEST_F(CadSvTeste, CatalogoVazioAbreSemServicoEAnteriorCaiNoPrimeiroQueNadaAcha)
{
    sv.AbreInicial(0);
    EXPECT_FALSE(sv.TemServico());
    ASSERT_TRUE(sv.Novo());
    const TCadSv::TBotoes x = sv.VerificaNavigator();
    EXPECT_TRUE(x.bPrimeiro && x.bAnterior);
    EXPECT_FALSE(x.bProximo || x.bUltimo);
    EXPECT_TRUE(sv.Anterior());
    EXPECT_FALSE(sv.TemServico());
    // An iCodAbre that does not exist leaves no service current either.
    sv.AbreInicial(42);
    EXPECT_FALSE(sv.TemServico());
}

TEST_F(CadSvTeste, MoverComServicoDigitadoPedeParaSalvar)
{
    servico(1, "UM");
    servico(2, "DOIS");
    ASSERT_TRUE(sv.Abre(2));
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("DOIS ALTERADO"));
    b.msg.respostas = {false};
    EXPECT_FALSE(sv.Anterior());
    EXPECT_EQ(sv.Codigo(), 2);
    EXPECT_TRUE(sv.Pendente());
    b.msg.respostas = {true};
    EXPECT_TRUE(sv.Anterior());
    EXPECT_EQ(sv.Codigo(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 2")).toString(), QStringLiteral("DOIS ALTERADO"));
}

TEST_F(CadSvTeste, RemoverTipoGuardaMenosUm)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (3, 'FUNILARIA')"));
    servico(1, "PINTURA");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_COD_TIP = 3"));
    ASSERT_TRUE(sv.Abre(1));
    b.msg.respostas = {true};
    ASSERT_TRUE(sv.RemoveTipo());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja remover o TIPO desse serviço?"));
    EXPECT_TRUE(sv.Pendente()) << "saved with the next save";
    ASSERT_TRUE(sv.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_TIP FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toInt(), -1);

    TCadSv vazio(*b.dm);
    EXPECT_FALSE(vazio.RemoveTipo());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum serviço selecionado para utilizar essa função."));
}

TEST_F(CadSvTeste, InativarEAtivarPelaCaixa)
{
    servico(1, "LAVAGEM");
    ASSERT_TRUE(sv.Abre(1));
    b.msg.respostas = {false};
    EXPECT_FALSE(sv.MudaStatus());
    EXPECT_FALSE(sv.Pendente());
    b.msg.respostas = {true};
    EXPECT_TRUE(sv.MudaStatus());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve as alterações no cadastro de serviços para validar a operação."));
    ASSERT_TRUE(sv.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("IN"));
    b.msg.respostas = {false};
    EXPECT_TRUE(sv.MudaStatus()) << "No leaves the box ticked";
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja definir esse serviço como ATIVO."));
    b.msg.respostas = {true};
    EXPECT_FALSE(sv.MudaStatus());
    EXPECT_EQ(sv.Texto(QStringLiteral("CM_STA_TUS")), QStringLiteral("AT"));
}

TEST_F(CadSvTeste, CodigoTravadoPelaImpressoraFiscalRecusaTeclas)
{
    servico(1, "ATIVO", "E1", 1, 0, "N", 0, "AT", "S");
    servico(2, "INATIVO", "E2", 1, 0, "N", 0, "IN", "S");
    servico(3, "LIVRE", "E3");
    const QString segunda = s("Você pode INATIVAR esse serviço e criar um novo serviço idêntico a esse e alterar o seu código.");
    ASSERT_TRUE(sv.Abre(1));
    EXPECT_TRUE(sv.RecusaTeclaCodigo());
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.last().texto, segunda);
    b.msg.ditas.clear();
    ASSERT_TRUE(sv.Abre(2));
    EXPECT_TRUE(sv.RecusaTeclaCodigo());
    EXPECT_EQ(b.msg.ditas.size(), 1) << "an inactive one gets only the first notice";
    b.msg.ditas.clear();
    ASSERT_TRUE(sv.Abre(3));
    EXPECT_FALSE(sv.RecusaTeclaCodigo());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CadSvTeste, FecharComAlteracaoPergunta)
{
    servico(1, "UM");
    ASSERT_TRUE(sv.Abre(1));
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("  "));
    // Yes with a refused save keeps the window open on what was typed.
    b.msg.respostas = {true};
    EXPECT_FALSE(sv.Fecha());
    EXPECT_TRUE(sv.Pendente());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Os dados do cadastro de serviço foram alterados deseja salva-los?"));
    b.msg.respostas = {false};
    EXPECT_TRUE(sv.Fecha());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("UM"));
    // An untouched new row closes unasked.
    b.msg.ditas.clear();
    ASSERT_TRUE(sv.Novo());
    EXPECT_TRUE(sv.Fecha());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace

namespace {

// A value its column cannot keep is refused by the setter with the notice naming the field, before
// any edit starts, and nothing of it is stored; a number typed in the Brazilian form is read.
TEST_F(CadSvTeste, ValorQueAColunaNaoGuardaERecusadoComAvisoDoCampo)
{
    servico(30, "ALINHAMENTO", "AL1", 1, 0, "N", 80);
    const struct {
        const char* coluna;
        QVariant valor;
        const char* campo;
    } casos[] = {
        {"CM_VAL_SV", 1e20, "Valor do Serviço"},
        {"CM_PER_CMS", std::nan(""), "Comissão %"},
        {"CM_VAL_CUST", s("abc"), "Valor de Custo"},
        {"CM_GAR_TIA", s("2,5"), "Garantia"},
        {"CM_NOM_SV", QString(51, QLatin1Char('A')), "Serviço"},
        {"CM_DES_SV", QString::fromUtf8("TROCA \xF0\x9F\x94\xA7"), "Descrição"},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(sv.Abre(30));
        b.msg.ditas.clear();
        const QVariant antes = sv.Valor(s(k.coluna));
        EXPECT_FALSE(sv.DefineCampo(s(k.coluna), k.valor)) << k.coluna;
        ASSERT_EQ(b.msg.ditas.size(), 1) << k.coluna;
        EXPECT_TRUE(b.msg.ditas.last().texto.contains(s(k.campo))) << b.msg.ditas.last().texto.toStdString();
        EXPECT_EQ(sv.sCampoFoco, s(k.coluna));
        EXPECT_FALSE(sv.Pendente()) << k.coluna;
        EXPECT_EQ(sv.Valor(s(k.coluna)), antes) << k.coluna;
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_SV WHERE CM_COD_SV = 30").arg(s(k.coluna))), antes) << k.coluna;
    }

    ASSERT_TRUE(sv.Abre(30));
    b.msg.ditas.clear();
    EXPECT_TRUE(sv.DefineCampo(s("CM_VAL_SV"), s("1.234,56")));
    ASSERT_TRUE(sv.Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_DOUBLE_EQ(valorGravado(30), 1234.56);
}

// A value by the minute past its column refuses the save: nothing is stored.
TEST_F(CadSvTeste, ValorPorMinutoQueNaoCabeRecusaOSalvar)
{
    servico(31, "REVISAO", "RV1", 1, 99999, "S", 50);
    classe(1, 2e11);
    ASSERT_TRUE(sv.Abre(31));
    ASSERT_TRUE(sv.DefineCampo(s("CM_NOM_SV"), s("REVISAO GERAL")));
    b.msg.ditas.clear();
    EXPECT_FALSE(sv.Salva());
    EXPECT_TRUE(ultima().contains(s("Valor do Serviço"))) << ultima().toStdString();
    EXPECT_TRUE(sv.Pendente());
    EXPECT_DOUBLE_EQ(valorGravado(31), 50);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 31")).toString(), s("REVISAO"));
}

} // namespace

// What the national NFS-e declares of a service: its NBS (nine digits) and operation indicator
// (six digits, and one of the official table when the installation has it as IndOpNFSe.csv), each
// refused by its caption before anything is stored, never cut to the column; blank leaves the
// NFS-e settings' default.
TEST_F(CadSvTeste, NbsEIndicadorDeOperacaoDaNFSeNacional)
{
    servico(1, "ALINHAMENTO");
    QFile tabela(b.inst.Caminho(QStringLiteral("IndOpNFSe.csv")));
    const struct {
        const char* nbs;
        const char* indOp;
        bool comTabela;
        const char* aviso; // empty: saved
    } casos[] = {
        {"120011000", "100301", false, ""},
        {"", "", false, ""},
        {"12001100", "", false, "deve ter 9 algarismos"},
        {"1200110001", "", false, "deve ter 9 algarismos"},
        {"12001100A", "", false, "deve ter 9 algarismos"},
        {"", "10030", false, "deve ter 6 algarismos"},
        {"", "1003011", false, "deve ter 6 algarismos"},
        {"", "ABCDEF", false, "deve ter 6 algarismos"},
        // Without the installation's table, the shipped one (Anexo VII's NFS-e rows).
        {"", "999999", false, "não está na tabela de indicadores"},
        {"", "050101", false, ""},
        {"000000000", "", false, "não é um código da NBS"},
        {"", "999999", true, "não está na tabela de indicadores"},
        {"", "020101", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nbs) + "/" + c.indOp + (c.comTabela ? " table" : ""));
        if (c.comTabela) {
            ASSERT_TRUE(tabela.open(QIODevice::WriteOnly | QIODevice::Truncate));
            tabela.write("Tipo de operação;Local;Característica;cIndOp;Local no DFe\n"
                         "Fornecimento;Local do fornecedor;Presencial;100301;Prestador\n"
                         "Fornecimento;Local do adquirente;Remoto;020101;Tomador\n");
            tabela.close();
        } else {
            tabela.remove();
        }
        b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_NBS = 'ANTES', CM_IND_OP = 'ANTES'"));
        ASSERT_TRUE(sv.Abre(1));
        ASSERT_TRUE(sv.Edita());
        b.msg.ditas.clear();
        sv.DefineCampo(QStringLiteral("CM_NBS"), QString::fromLatin1(c.nbs));
        sv.DefineCampo(QStringLiteral("CM_IND_OP"), QString::fromLatin1(c.indOp));
        const bool salvo = sv.Salva();
        const QVariantMap linha = b.Linha(QStringLiteral("SELECT CM_NBS, CM_IND_OP FROM TAB_CAD_SV WHERE CM_COD_SV = 1"));
        if (*c.aviso) {
            EXPECT_FALSE(salvo);
            EXPECT_TRUE(ultima().contains(QString::fromUtf8(c.aviso))) << ultima().toStdString();
            EXPECT_EQ(linha.value("CM_NBS").toString(), "ANTES");
            sv.Cancela();
        } else {
            EXPECT_TRUE(salvo) << ultima().toStdString();
            EXPECT_EQ(linha.value("CM_NBS").toString(), QString::fromLatin1(c.nbs));
            EXPECT_EQ(linha.value("CM_IND_OP").toString(), QString::fromLatin1(c.indOp));
        }
    }
    // The NBS in the dotted form of the official table is kept as its nine digits.
    tabela.remove();
    ASSERT_TRUE(sv.Abre(1));
    ASSERT_TRUE(sv.Edita());
    sv.DefineCampo(QStringLiteral("CM_NBS"), QStringLiteral("1.2001.10.00"));
    sv.DefineCampo(QStringLiteral("CM_IND_OP"), QStringLiteral("050102"));
    ASSERT_TRUE(sv.Salva()) << ultima().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NBS FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("120011000"));
}
