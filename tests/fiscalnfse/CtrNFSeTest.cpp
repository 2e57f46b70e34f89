// The frame of the NFS-e control lists: the period, the order-number and taker filters, the
// situations, the support password in front of a status change, the e-mail addresses and the
// link e-mail's refusal of a note not issued, and the opening checks.
#include "fiscal/nfse/comum/FrmCtrNFSe.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"

#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"
#include "ui/GrupoPeriodo.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

struct CtrNFSe : ::testing::Test {
    TTesteBanco b;
    QDate hoje;
    CtrNFSe()
    {
        hoje = b.dm->DataServidor();
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CNPJ, CM_INS_MUN, CM_MAIL) "
                "VALUES (1, '3509502', '11222333000181', '4455', 'loja@oficina.test') MATCHING (CM_COD_AUT)"));
        const struct {
            int os, num;
            const char* cliente;
        } ordens[] = {{70, 1070, "JOSE DA SILVA"}, {71, 1071, "MARIA SOUZA"}, {72, 1072, "JOSE PEREIRA"}};
        for (const auto& o : ordens)
            b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_VEC, CM_PLC_VEC) VALUES (?, 'OS', ?, ?, 'GOL', 'ABC1234')"),
                  {o.os, o.num, s(o.cliente)});
        rps(1, 70, hoje, "JOSE DA SILVA", "EM");
        rps(2, 71, hoje.addDays(-1 * (hoje.day() > 1 ? 1 : 0)), "MARIA SOUZA", "PR");
        rps(3, 72, hoje.addMonths(-2), "JOSE PEREIRA", "CA");
    }
    void rps(int chave, int os, const QDate& dia, const char* tomador, const char* situ)
    {
        b.Sql(s("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_DAT_EMI, CM_RAZ_SOC, CM_SITU_RPS, CM_URL_NFSE) "
                "VALUES (?, ?, ?, ?, ?, 'https://nfse.test/nota')"),
              {chave, os, dia, s(tomador), s(situ)});
    }
    static QList<int> chaves(const TCtrNFSe& c)
    {
        QList<int> r;
        for (int i = 0; i < c.Linhas().size(); ++i)
            r << c.Linhas().Valor(i, s("CM_COD_RPS_ZV")).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }
};

} // namespace

TEST(CtrNFSeSituacao, Texts)
{
    const QList<QPair<const char*, const char*>> casos = {
        {"PR", "PREPARADO"}, {"EV", "ENVIADO"}, {"EM", "EMITIDO"}, {"CA", "CANCELADO"}, {"XX", ""}, {"", ""}};
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TCtrNFSe::Situacao(s(codigo)), s(texto)) << codigo;
}

// The list's filters as one table: period, the taker's name in any case, an order number.
TEST_F(CtrNFSe, Filters)
{
    TCtrNFSe c(*b.dm, kListaNFSeZv);
    const QDate ini(hoje.year(), hoje.month(), 1);
    const struct {
        QDate de, ate;
        const char* os;
        const char* nome;
        bool aceito;
        QList<int> linhas;
        const char* aviso;
    } casos[] = {
        {ini, hoje, "", "", true, {1, 2}, nullptr},
        {ini, hoje, "", "jose", true, {1}, nullptr},
        {hoje.addMonths(-3), hoje, "", "jose", true, {1, 3}, nullptr},
        // The number leaves the period and the name out.
        {ini, hoje, "1072", "maria", true, {3}, nullptr},
        {ini, hoje, "10a2", "", false, {3}, "Apenas números para pesquisar por OS."},
        {ini, hoje, "9999", "", false, {3}, "Esse número de OS não foi localizado."},
        {ini, hoje, " ", "", true, {1, 2}, nullptr},
    };
    int i = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(i++);
        b.msg.ditas.clear();
        EXPECT_EQ(c.Filtra(k.de, k.ate, s(k.os), s(k.nome)), k.aceito);
        EXPECT_EQ(chaves(c), k.linhas);
        EXPECT_EQ(b.msg.Textos(), k.aviso ? QStringList{s(k.aviso)} : QStringList{});
    }
    c.Filtra(ini, hoje, QString(), QString());
    EXPECT_EQ(c.Linhas().Valor(0, s("Situacao")).toString().isEmpty(), false);
    EXPECT_EQ(c.Detalhes(70).value(s("CLIENTE")).toString(), s("JOSE DA SILVA"));
    EXPECT_EQ(c.Detalhes(70).value(s("ORIGEM")).toString(), s("Ordem de serviço"));
}

// The grid shows the rows as the list read them: money as money to the right, days as days, texts
// trimmed, the state's text; a refilter keeps the current row by its key, and the details below
// follow it.
TEST_F(CtrNFSe, TheGridShowsTheRowsAndKeepsTheCurrentOne)
{
    b.Sql(s("UPDATE TAB_RPS_ZV SET CM_VAL_SV = 1234.5, CM_NUM_RPS = '17' WHERE CM_COD_RPS_ZV = 1"));
    TFrmCtrNFSe w(*b.dm, kListaNFSeZv);
    w.DefineColunas({{s("CM_NUM_RPS"), s("RPS")}, {s("CM_DAT_EMI"), s("Emissão")}, {s("CM_RAZ_SOC"), s("Tomador")},
                     {s("CM_VAL_SV"), s("Valor")}, {s("Situacao"), s("Situação")}, {s("CM_COD_OS"), s("Det.")}});
    w.Filtra();
    ASSERT_EQ(w.wwDBGrid1->rowCount(), 2);
    EXPECT_EQ(w.wwDBGrid1->Titulo(3), s("Valor"));
    const int r1 = w.Ctr.Linhas().Valor(0, s("CM_COD_RPS_ZV")).toInt() == 1 ? 0 : 1;
    const struct {
        int r, c;
        QString texto;
        bool bDireita;
    } casos[] = {
        {r1, 0, s("17"), false},
        {r1, 1, hoje.toString(s("dd/MM/yyyy")), false},
        {r1, 2, s("JOSE DA SILVA"), false},
        {r1, 3, s("1.234,50"), true},
        {r1, 4, s("EMITIDO"), false},
        {1 - r1, 3, QString(), true}, // no value: nothing, not "0,00"
        {1 - r1, 4, s("PREPARADO"), false},
        {r1, 5, s("+"), false}, // the order's details below, not its number
        {1 - r1, 5, s("+"), false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(w.wwDBGrid1->Texto(k.r, k.c), k.texto);
        const QModelIndex i = w.wwDBGrid1->model()->index(k.r, k.c);
        EXPECT_EQ(bool(i.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight), k.bDireita);
        EXPECT_FALSE(i.flags() & Qt::ItemIsEditable);
    }
    w.wwDBGrid1->setCurrentCell(1 - r1, 0);
    EXPECT_EQ(w.CodRpsAtual(), 2);
    EXPECT_EQ(w.wwDBGrid2->item(0, 1)->text(), s("MARIA SOUZA"));
    // The other row first now: the list stays on RPS 2.
    b.Sql(s("UPDATE TAB_RPS_ZV SET CM_DAT_EMI = ? WHERE CM_COD_RPS_ZV = 2"), {hoje});
    b.Sql(s("UPDATE TAB_RPS_ZV SET CM_DAT_EMI = ? WHERE CM_COD_RPS_ZV = 1"), {QDate(hoje.year(), hoje.month(), 1)});
    w.Filtra();
    EXPECT_EQ(w.CodRpsAtual(), 2);
    EXPECT_EQ(w.wwDBGrid2->item(0, 1)->text(), s("MARIA SOUZA"));
    EXPECT_EQ(w.wwDBGrid1->Texto(w.wwDBGrid1->currentRow(), 4), s("PREPARADO"));
}

// The window opens on the server's month; February of that year is its whole month.
TEST_F(CtrNFSe, ThePeriod)
{
    TFrmCtrNFSe w(*b.dm, kListaNFSeZv);
    EXPECT_EQ(w.Periodo->Inicio(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(w.Periodo->Fim(), hoje);
    w.Filtra();
    EXPECT_EQ(w.wwDBGrid1->rowCount(), 2);
    w.Periodo->EscolheMes(1);
    EXPECT_EQ(w.Periodo->Inicio(), QDate(hoje.year(), 2, 1));
    EXPECT_EQ(w.Periodo->Fim(), QDate(hoje.year(), 2, QDate(hoje.year(), 2, 1).daysInMonth()));
}

// A status change: the support password first; a wrong one changes nothing; with no row the
// notice; the right one changes the row, says so and logs it.
TEST_F(CtrNFSe, StatusChangeBehindTheSupportPassword)
{
    const QString segredo = SenhasTeste::SenhaTexto("suporte");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    TCtrNFSe c(*b.dm, kListaNFSeZv);
    b.msg.senhasInt = {[](const QString&) { return s("ERRADA00"); }};
    EXPECT_FALSE(c.AlteraStatusNFE(2, s("EM")));
    EXPECT_EQ(b.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = 2")).toString(), s("PR"));

    b.msg.ditas.clear();
    b.msg.senhasInt = {[segredo](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
    EXPECT_FALSE(c.AlteraStatusNFE(-1, s("EM")));
    EXPECT_TRUE(b.msg.Textos().contains(s("Nenhuma nota selecionada na grade para alterar a situação.")));

    b.msg.ditas.clear();
    b.msg.senhasInt = {[segredo](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
    EXPECT_TRUE(c.AlteraStatusNFE(2, s("EM")));
    EXPECT_EQ(b.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = 2")).toString(), s("EM"));
    EXPECT_TRUE(b.msg.Textos().contains(s("Status alterado.")));
    b.dm->ConectaLOG();
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("MODO ADM ALTEROU STATUS NFSE ZV PARA:EM CodPK:2"));
}

// The e-mail: the company's address, one typed (empty or without "@" refused), and the link only
// of an issued note.
TEST_F(CtrNFSe, EmailAddressesAndTheLink)
{
    TCtrNFSe c(*b.dm, kListaNFSeZv);
    EXPECT_EQ(c.EnderecoEmail(true), s("loja@oficina.test"));
    const struct {
        const char* digitado;
        const char* endereco;
        const char* aviso;
    } casos[] = {{"  ", "", "Nenhum e-mail informado."},
                 {"cliente.test", "", "O e-mail informado está incorreto."},
                 {"cliente@casa.test", "cliente@casa.test", nullptr}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        b.msg.ditas.clear();
        c.PedeTexto = [&k](const QString& sTitulo, const QString& sPrompt, QString& sTexto) {
            EXPECT_EQ(sTitulo, s("Informe o e-mail"));
            EXPECT_EQ(sPrompt, s("INFORMAR"));
            sTexto = s(k.digitado);
            return true;
        };
        EXPECT_EQ(c.EnderecoEmail(false), s(k.endereco));
        EXPECT_EQ(b.msg.Textos(), k.aviso ? QStringList{s(k.aviso)} : QStringList{});
    }
    b.msg.ditas.clear();
    EXPECT_FALSE(c.EnviaLinkEmail(2, s("cliente@casa.test")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Função disponível apenas para NFS-e emitidas.")});
}

// The opening: the registration prompt with the lists' wording, then the settings window on an
// empty settings table; closed without saving, its notice.
TEST_F(CtrNFSe, TheOpening)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_INS_MUN = NULL"));
    TCtrNFSe c(*b.dm, kListaNFSeZv);
    int configuracoes = 0;
    c.AbreConfiguracao = [&] {
        ++configuracoes;
        return int(QDialog::Rejected);
    };
    c.PedeTexto = [](const QString&, const QString&, QString& sTexto) {
        sTexto = s("4455");
        return true;
    };
    b.msg.respostas = {true};
    EXPECT_FALSE(c.Abertura());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário informar a Inscrição Municipal da sua empresa. Deseja informar agora?"),
                                           s("É necessário configurar a NFS-e antes de utilizá-la.")}));
    EXPECT_EQ(configuracoes, 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_INS_MUN FROM TAB_CAD_AUT")).toString(), s("4455"));
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV) VALUES (1)"));
    b.msg.ditas.clear();
    EXPECT_TRUE(c.Abertura());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(configuracoes, 1);
}
