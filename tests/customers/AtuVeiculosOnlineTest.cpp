// The vehicle tables brought from the maker's online database, against a MariaDB server of the
// test's own on loopback: the system vehicle table (TAB_FIPE: new makers, models, versions and
// vehicle rows; present rows neither repeated nor changed; only ticked makers and kinds, "GERAL"
// always) and the older model list (TAB_CAD_VEC). A refused login or an unreachable server
// gives the communication notice and writes nothing; a failure part-way leaves nothing behind.
#include "customers/AtuListaVec.h"
#include "customers/AtuTabelaVeiculos.h"
#include "customers/FrmAtuListaVec.h"
#include "customers/FrmAtuTabelaVeiculos.h"
#include "database/ErroBanco.h"
#include "online/FonteVeiculos.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"
#include "support/ServidorMariaDB.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

namespace {

const QString kUsuario = QStringLiteral("zavor_online");
const QString kSenha = s("S3nha-Onl1ne!");
const QString kSemComunicacao = s("Não foi possível se comunicar com o servidor da Zavor. Tente novamente");

// One server for the whole program; each test reads a database of its own.
TServidorMariaDB* servidor = nullptr;
int bancos = 0;

struct Fipe {
    const char* tipo;
    const char* montadora;
    const char* modelo;
    const char* versao; // null for NULL
};
struct VecOnline {
    int codigo;
    const char* veiculo;
    const char* montadora;
    const char* tipo;
};

QString literal(const char* t)
{
    if (!t)
        return QStringLiteral("NULL");
    QString r = s(t);
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

class AtuVeiculosOnline : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!servidor)
            servidor = new TServidorMariaDB;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    // A remote database with both tables, readable by the program's login, which the main
    // module's online settings point at.
    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        banco = QStringLiteral("zavor_%1").arg(++bancos);
        servidor->Sql(QStringLiteral(
                          "CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;\nUSE %1;\n"
                          "CREATE TABLE TAB_FIPE (ID INT AUTO_INCREMENT PRIMARY KEY, TIPO VARCHAR(10), "
                          "MONTADORA VARCHAR(50), MODELO VARCHAR(400), VERSAO VARCHAR(200));\n"
                          "CREATE TABLE TAB_CAD_VEC (CM_COD_VEC INT PRIMARY KEY, CM_VEC VARCHAR(100), "
                          "CM_MON_TAD VARCHAR(100), CM_TIP_VEC VARCHAR(20));\n")
                          .arg(banco));
        servidor->CriaUsuario(kUsuario, kSenha, banco);
        Aponta(*b.dm, servidor->Porta(), kSenha);
    }

    void Aponta(TDMPrincipal& dm, quint16 porta, const QString& senha)
    {
        dm.sHOSTMYSQL = servidor->Host();
        dm.sPORTAMYSQL = QString::number(porta);
        dm.sDATABASEMYSQL = banco;
        dm.sUSERMYSQL = kUsuario;
        dm.sPASSWORDMYSQL = senha;
    }

    void Remoto(std::initializer_list<Fipe> linhas)
    {
        QString sql;
        for (const Fipe& l : linhas)
            sql += QStringLiteral("INSERT INTO TAB_FIPE (TIPO, MONTADORA, MODELO, VERSAO) VALUES (%1, %2, %3, %4);\n")
                       .arg(literal(l.tipo), literal(l.montadora), literal(l.modelo), literal(l.versao));
        servidor->Sql(sql, banco);
    }

    void RemotoLista(std::initializer_list<VecOnline> linhas)
    {
        QString sql;
        for (const VecOnline& l : linhas)
            sql += QStringLiteral("INSERT INTO TAB_CAD_VEC VALUES (%1, %2, %3, %4);\n")
                       .arg(l.codigo)
                       .arg(literal(l.veiculo), literal(l.montadora), literal(l.tipo));
        servidor->Sql(sql, banco);
    }

    // Every vehicle row as "kind|maker|model|version".
    std::multiset<QString> Veiculos()
    {
        std::multiset<QString> r;
        QSqlQuery q(b.dm->DBAUTO());
        Executa(q, QStringLiteral("SELECT V.CM_TIPO_VEICULO, M.CM_MONTADORA, O.CM_MODELO, E.CM_VERSAO FROM TAB_VEICULOS V "
                                  "JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
                                  "JOIN TAB_MODELO_VEICULO O ON O.CM_COD_MODELO = V.CM_COD_MODELO "
                                  "JOIN TAB_VERSAO_VEICULO E ON E.CM_COD_VERSAO = V.CM_COD_VERSAO"));
        while (q.next())
            r.insert(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(
                QLatin1Char('|')));
        return r;
    }

    std::multiset<QString> Coluna(const QString& sql)
    {
        std::multiset<QString> r;
        QSqlQuery q(b.dm->DBAUTO());
        Executa(q, sql);
        while (q.next())
            r.insert(q.value(0).toString());
        return r;
    }

    int Conta(const QString& tabela) { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    TTesteBanco b;
    QString banco;
};

// ---- the system vehicle table -------------------------------------------------------------------

TEST_F(AtuVeiculosOnline, NovasMontadorasModelosEVersoesSemTocarNasQueJaExistem)
{
    // Local rows from before: FIAT with the model PALIO and one hand-made version.
    b.Sql(QStringLiteral("INSERT INTO TAB_MONTADORA VALUES (5, 'FIAT')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (7, 'PALIO', 5)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) VALUES (9, 'EX 1.0', 5, 7)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
                         "VALUES (11, 5, 7, 9, 'CUSTOM')"));
    Remoto({{"CARRO", "FIAT", "Pálio", "ex 1.0"},     // accents and case: the local model and version
            {"CARRO", "FIAT", "UNO", "1.0 MILLE"},
            {"GERAL", "FIAT", "UNO", "1.0 MILLE"},    // same version, another kind: one version, two rows
            {"CARRO", "FIAT", "UNO", "   "},          // no version: "PADRAO"
            {"CARRO", "Troller Veículos", "T4", "3.2 Turbo"},
            {"MOTO", "HONDA", "CG", nullptr},
            {"TRUCK", "VOLVO", "FH", "540 6X4"}});

    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuTabelaVeiculos atu(*b.dm, *fonte);
    ASSERT_TRUE(atu.ConectaMySQL());
    QStringList montadoras;
    ASSERT_TRUE(atu.CarregaMontadoras(montadoras));
    EXPECT_EQ(montadoras, (QStringList{s("FIAT"), s("HONDA"), s("Troller Veículos"), s("VOLVO")}));

    ASSERT_EQ(atu.Atualiza(montadoras, true, true, true), TAtuTabelaVeiculos::TResultado::Feito);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram cadastrados 7 veículos."));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(atu.iCadastrados, 7);

    EXPECT_EQ(Veiculos(), (std::multiset<QString>{
                              s("CUSTOM|FIAT|PALIO|EX 1.0"),
                              s("CARRO|FIAT|PALIO|EX 1.0"),
                              s("CARRO|FIAT|UNO|1.0 MILLE"),
                              s("GERAL|FIAT|UNO|1.0 MILLE"),
                              s("CARRO|FIAT|UNO|PADRAO"),
                              s("CARRO|TROLLER VEICULOS|T4|3.2 TURBO"),
                              s("MOTO|HONDA|CG|PADRAO"),
                              s("TRUCK|VOLVO|FH|540 6X4"),
                          }));
    // Each name once per level, the old rows under their old codes and names.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT CM_MONTADORA FROM TAB_MONTADORA")),
              (std::multiset<QString>{"FIAT", "TROLLER VEICULOS", "HONDA", "VOLVO"}));
    EXPECT_EQ(Conta(QStringLiteral("TAB_MODELO_VEICULO")), 5);
    EXPECT_EQ(Conta(QStringLiteral("TAB_VERSAO_VEICULO")), 6);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MONTADORA FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = 5")).toString(), "FIAT");
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 7")).toString(), "PALIO");
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_TIPO_VEICULO FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 11")).toString(), "CUSTOM");
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT MIN(CM_COD_VEICULO) FROM TAB_VEICULOS")).toInt(), 11);

    // A second run right after finds nothing to add.
    const auto antes = Veiculos();
    ASSERT_EQ(atu.Atualiza(montadoras, true, true, true), TAtuTabelaVeiculos::TResultado::Feito);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram cadastrados 0 veículos."));
    EXPECT_EQ(Veiculos(), antes);
    EXPECT_EQ(Conta(QStringLiteral("TAB_VERSAO_VEICULO")), 6);
}

// Which kinds are brought for the ticked boxes: "GERAL" whatever is ticked.
struct CasoTipos {
    bool carros, motos, caminhoes;
    std::set<QString> tipos;
};
class TiposOnline : public AtuVeiculosOnline, public ::testing::WithParamInterface<CasoTipos> {};

TEST_P(TiposOnline, SoOsTiposMarcadosEGeral)
{
    const CasoTipos& c = GetParam();
    Remoto({{"CARRO", "FIAT", "UNO", "1.0"},
            {"MOTO", "FIAT", "FIAT MOTO", "125"},
            {"TRUCK", "FIAT", "FIORINO", "1.4"},
            {"GERAL", "FIAT", "DOBLO", "1.8"}});
    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuTabelaVeiculos atu(*b.dm, *fonte);
    ASSERT_EQ(atu.Atualiza({QStringLiteral("FIAT")}, c.carros, c.motos, c.caminhoes), TAtuTabelaVeiculos::TResultado::Feito);
    EXPECT_EQ(Coluna(QStringLiteral("SELECT DISTINCT CM_TIPO_VEICULO FROM TAB_VEICULOS")),
              (std::multiset<QString>(c.tipos.cbegin(), c.tipos.cend())));
}

INSTANTIATE_TEST_SUITE_P(Caixas, TiposOnline,
                         ::testing::Values(CasoTipos{false, true, false, {"GERAL", "MOTO"}},
                                           CasoTipos{true, false, true, {"GERAL", "CARRO", "TRUCK"}},
                                           CasoTipos{true, true, true, {"GERAL", "CARRO", "MOTO", "TRUCK"}}));

TEST_F(AtuVeiculosOnline, SemTipoOuSemMontadoraNadaEFeito)
{
    Remoto({{"CARRO", "FIAT", "UNO", "1.0"}});
    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuTabelaVeiculos atu(*b.dm, *fonte);
    EXPECT_EQ(atu.Atualiza({QStringLiteral("FIAT")}, false, false, false), TAtuTabelaVeiculos::TResultado::SemTipo);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário seleciona ao menos um TIPO de veículo."));
    EXPECT_EQ(atu.Atualiza({}, true, true, true), TAtuTabelaVeiculos::TResultado::SemMontadora);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma montadora selecionada."));
    EXPECT_EQ(Conta(QStringLiteral("TAB_MONTADORA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TAB_VEICULOS")), 0);
}

TEST_F(AtuVeiculosOnline, MontadoraNaoMarcadaNaoVemMesmoComNomeDentroDeOutro)
{
    // "KIA" and "A" are parts of "KIA MOTORS" (and "A" of any list's text): neither is ticked.
    Remoto({{"CARRO", "A", "MODELO A", "1"},
            {"CARRO", "KIA", "PICANTO", "1.0"},
            {"CARRO", "KIA MOTORS", "SORENTO", "2.4"},
            {"CARRO", "kia motors", "CERATO", "1.6"}});
    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuTabelaVeiculos atu(*b.dm, *fonte);
    ASSERT_EQ(atu.Atualiza({QStringLiteral("KIA MOTORS")}, true, true, true), TAtuTabelaVeiculos::TResultado::Feito);
    EXPECT_EQ(Veiculos(), (std::multiset<QString>{s("CARRO|KIA MOTORS|SORENTO|2.4")}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram cadastrados 1 veículos."));
}

TEST_F(AtuVeiculosOnline, FalhaNoMeioNaoDeixaNadaParaTras)
{
    // The last maker's model cannot be held by the local table's character set: the engine
    // refuses it after the first rows were written, and those go too. The window stays open for
    // another try, with its status and bar still shown.
    Remoto({{"CARRO", "AUDI", "A3", "1.8"}, {"CARRO", "ZOTYE", "T600 Ω", "1.5"}});
    TFrmAtuTabelaVeiculos frm(*b.dm);
    QSignalSpy aceitou(&frm, &QDialog::accepted);
    QSignalSpy fechou(&frm, &QDialog::rejected);
    frm.TimerConectaTimer();
    ASSERT_TRUE(frm.BtnAtualizar->isEnabled());
    frm.BtnAtualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Falha ao atualizar. Tente novamente."));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(aceitou.count() + fechou.count(), 0);
    EXPECT_TRUE(frm.BtnAtualizar->isEnabled());
    EXPECT_TRUE(frm.LblStatus->isVisibleTo(&frm));
    EXPECT_TRUE(frm.ProgressBar1->isVisibleTo(&frm));
    EXPECT_TRUE(frm.GrdMontadoras->updatesEnabled());
    EXPECT_EQ(Conta(QStringLiteral("TAB_MONTADORA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TAB_MODELO_VEICULO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TAB_VEICULOS")), 0);
}

TEST_F(AtuVeiculosOnline, NomeMaiorQueAColunaLocalECortado)
{
    // Longer than the client's first buffer as well, so the column is fetched again whole.
    const QByteArray longo = QByteArray(299, 'M') + 'Z';
    const QByteArray versao = QByteArray(160, 'V');
    Remoto({{"CARRO", "FIAT", longo.constData(), versao.constData()}});
    auto fonte = CriaFonteVeiculosMariaDB();
    ASSERT_TRUE(fonte->Conecta(TConexaoOnline::DoPrincipal(*b.dm)));
    QStringList lidos;
    ASSERT_TRUE(fonte->LeFipe({QStringLiteral("CARRO")}, {QStringLiteral("FIAT")}, [&](const TLinhaFipe& l) {
        lidos << l.sModelo;
        return true;
    }));
    EXPECT_EQ(lidos, QStringList{QString::fromLatin1(longo)});
    TAtuTabelaVeiculos atu(*b.dm, *fonte);
    ASSERT_EQ(atu.Atualiza({QStringLiteral("FIAT")}, true, false, false), TAtuTabelaVeiculos::TResultado::Feito);
    EXPECT_EQ(Veiculos(), (std::multiset<QString>{QStringLiteral("CARRO|FIAT|") + QString(100, QLatin1Char('M')) + QLatin1Char('|')
                                                  + QString(150, QLatin1Char('V'))}));
}

// The window: it connects with the settings obteminfo reads, ticks every maker, and brings only
// those left ticked.
TEST_F(AtuVeiculosOnline, JanelaComAsConfiguracoesDaInstalacao)
{
    Instalacao::GravaConfig(QStringLiteral("Online/MysqlHost"), servidor->Host());
    Instalacao::GravaConfig(QStringLiteral("Online/MysqlPorta"), QString::number(servidor->Porta()));
    Instalacao::GravaConfig(QStringLiteral("Online/MysqlBanco"), banco);
    Instalacao::GravaConfig(QStringLiteral("Online/MysqlUsuario"), kUsuario);
    Instalacao::GravaSegredo(QStringLiteral("Online/MysqlSenha"), kSenha);
    Aponta(*b.dm, 1, QString());
    TFrmQuerys1(*b.dm).obteminfo();

    Remoto({{"CARRO", "FIAT", "UNO", "1.0"}, {"MOTO", "HONDA", "CG", "150"}, {"GERAL", "FIAT", "UNO", "1.0"},
            {"GERAL", "SO GERAL", "X", "1"}});
    ASSERT_TRUE(Janelas::Existe(QStringLiteral("TFrmAtuTabelaVeiculos")));
    std::unique_ptr<QDialog> dlg(Janelas::Cria(QStringLiteral("TFrmAtuTabelaVeiculos"), *b.dm, nullptr));
    auto* frm = qobject_cast<TFrmAtuTabelaVeiculos*>(dlg.get());
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("ATUALIZAR TABELA DE VEÍCULOS DO SISTEMA"));
    auto* atualizar = frm->findChild<QPushButton*>(QStringLiteral("BtnAtualizar"));
    ASSERT_NE(atualizar, nullptr);
    EXPECT_FALSE(atualizar->isEnabled());
    for (const char* nome : {"ChkCarros", "ChkMotos", "ChkCaminhoes"})
        EXPECT_TRUE(frm->findChild<QCheckBox*>(QLatin1String(nome))->isChecked()) << nome;
    EXPECT_FALSE(frm->findChild<QLabel*>(QStringLiteral("LblStatus"))->isVisibleTo(frm));

    frm->TimerConectaTimer();
    ASSERT_TRUE(atualizar->isEnabled());
    auto* grade = frm->findChild<QTableView*>(QStringLiteral("GrdMontadoras"));
    auto* modelo = qobject_cast<QStandardItemModel*>(grade->model());
    ASSERT_EQ(modelo->rowCount(), 2); // a maker with only "GERAL" rows is not listed
    EXPECT_EQ(frm->MontadorasMarcadas(), (QStringList{"FIAT", "HONDA"}));
    frm->findChild<QPushButton*>(QStringLiteral("BtnDesmarcarTodas"))->click();
    EXPECT_TRUE(frm->MontadorasMarcadas().isEmpty());
    atualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma montadora selecionada."));
    frm->findChild<QPushButton*>(QStringLiteral("BtnMarcarTodas"))->click();
    modelo->item(1, 0)->setCheckState(Qt::Unchecked); // HONDA

    atualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram cadastrados 2 veículos."));
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(Veiculos(), (std::multiset<QString>{"CARRO|FIAT|UNO|1.0", "GERAL|FIAT|UNO|1.0"}));
    EXPECT_EQ(frm->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 2);
}

// A server that refuses the login, one that is not there, or no address at all: the notice,
// the window closes, nothing is written, and the password is in no log line.
struct CasoConexao {
    const char* nome;
    int porta; // 0: the test server's; -1: a port nothing listens on
    bool senhaErrada;
    bool semHost;
};
class ConexaoOnline : public AtuVeiculosOnline, public ::testing::WithParamInterface<CasoConexao> {};

TEST_P(ConexaoOnline, FalhaDaConexaoAvisaEFechaSemGravar)
{
    const CasoConexao& c = GetParam();
    Remoto({{"CARRO", "FIAT", "UNO", "1.0"}});
    RemotoLista({{1, "Uno", "FIAT", "CARRO"}});
    const QString senhaErrada = QStringLiteral("Errada-123");
    Aponta(*b.dm, c.porta == -1 ? TServidorFirebird::PortaLivre() : servidor->Porta(), c.senhaErrada ? senhaErrada : kSenha);
    if (c.semHost)
        b.dm->sHOSTMYSQL.clear();

    TFrmAtuTabelaVeiculos tabela(*b.dm);
    QSignalSpy fechouTabela(&tabela, &QDialog::rejected);
    tabela.TimerConectaTimer();
    EXPECT_EQ(fechouTabela.count(), 1);
    EXPECT_FALSE(tabela.BtnAtualizar->isEnabled());

    TFrmAtuListaVec lista(*b.dm);
    lista.sTipo = QStringLiteral("CARRO");
    QSignalSpy fechouLista(&lista, &QDialog::rejected);
    lista.TimerConectaTimer();
    EXPECT_EQ(fechouLista.count(), 1);

    ASSERT_EQ(b.msg.ditas.size(), 2);
    for (const auto& d : b.msg.ditas) {
        EXPECT_EQ(d.texto, kSemComunicacao);
        EXPECT_EQ(d.titulo, QStringLiteral("Aviso"));
    }
    EXPECT_EQ(Conta(QStringLiteral("TAB_MONTADORA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TAB_CAD_VEC")), 1);

    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_DESCRICAO FROM TAB_LOG")));
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        EXPECT_FALSE(q.value(0).toString().contains(senhaErrada));
        EXPECT_FALSE(q.value(0).toString().contains(kSenha));
    }
    EXPECT_GE(linhas, 2);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConexaoOnline,
                         ::testing::Values(CasoConexao{"SenhaRecusada", 0, true, false},
                                           CasoConexao{"ServidorAusente", -1, false, false},
                                           CasoConexao{"SemEndereco", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- the older model list -----------------------------------------------------------------------

TEST_F(AtuVeiculosOnline, ListaAntigaCopiaOsModelosDasMontadorasMarcadas)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (3, 'GOL', 'VOLKSWAGEN')"));
    RemotoLista({{1, "Gol", "VW", "CARRO"},   // already there, in another case
                 {2, "Polo", "VW", "CARRO"},
                 {5, "Fusca", "VW", "CARRO"},
                 {6, "Fusca", "VW", "CARRO"},  // twice online: once here
                 {3, "CG 150", "HONDA", "MOTO"},
                 {4, "Uno", "FIAT", "CARRO"}});

    TFrmAtuListaVec frm(*b.dm);
    EXPECT_EQ(frm.windowTitle(), s("ATUALIZAR LISTA DE VEÍCULOS"));
    ASSERT_TRUE(frm.setProperty("sTipo", QStringLiteral("CARRO")));
    QSignalSpy fechou(&frm, &QDialog::rejected);
    frm.TimerConectaTimer();
    ASSERT_EQ(fechou.count(), 0);
    auto* montadoras = qobject_cast<QStandardItemModel*>(frm.findChild<QTableView*>(QStringLiteral("GrdMontadoras"))->model());
    ASSERT_EQ(montadoras->rowCount(), 2);
    EXPECT_EQ(montadoras->item(0, 1)->text(), "FIAT");
    EXPECT_EQ(montadoras->item(1, 1)->text(), "VW");
    auto* veiculos = qobject_cast<QStandardItemModel*>(frm.findChild<QTableView*>(QStringLiteral("GrdVeiculos"))->model());
    ASSERT_EQ(veiculos->rowCount(), 1); // the models of the maker under the cursor
    EXPECT_EQ(veiculos->item(0, 0)->text(), "Uno");
    frm.GrdMontadoras->setCurrentIndex(montadoras->index(1, 1));
    EXPECT_EQ(veiculos->rowCount(), 4);

    frm.BtnAtualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Nenhuma montadora selecionada"));
    montadoras->item(1, 0)->setCheckState(Qt::Checked); // VW only
    frm.BtnAtualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram adicionados:2 veículos."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    EXPECT_EQ(frm.property("itot").toInt(), 2);
    EXPECT_EQ(frm.LblStatus->text(), "Aguardando");

    // As the online list writes them, with no kind; the old row untouched.
    QSqlQuery q(b.dm->DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_VEC, CM_VEC, CM_MON_TAD, CM_TIP_VEC FROM TAB_CAD_VEC ORDER BY CM_COD_VEC"));
    std::vector<std::tuple<int, QString, QString, bool>> linhas;
    while (q.next())
        linhas.emplace_back(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).isNull());
    EXPECT_EQ(linhas, (std::vector<std::tuple<int, QString, QString, bool>>{
                          {-1, "", "", true}, {3, "GOL", "VOLKSWAGEN", true}, {4, "Fusca", "VW", true}, {5, "Polo", "VW", true}}));

    // Again: nothing more.
    frm.BtnAtualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foram adicionados:0 veículos."));
    EXPECT_EQ(Conta(QStringLiteral("TAB_CAD_VEC")), 4);
}

TEST_F(AtuVeiculosOnline, ListaAntigaComSoALinhaReservadaComecaEmUm)
{
    RemotoLista({{7, "CG 150", "HONDA", "MOTO"}, {8, "Biz", "HONDA", "MOTO"}});
    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuListaVec atu(*b.dm, *fonte);
    atu.sTipo = QStringLiteral("MOTO");
    ASSERT_TRUE(atu.Atualiza({QStringLiteral("HONDA")}));
    EXPECT_EQ(atu.itot, 2);
    EXPECT_EQ(Coluna(QStringLiteral("SELECT CM_COD_VEC FROM TAB_CAD_VEC")), (std::multiset<QString>{"-1", "1", "2"}));
}

TEST_F(AtuVeiculosOnline, ListaAntigaComFalhaNoMeioNaoGravaNada)
{
    // The second maker's model cannot be held by the local character set.
    RemotoLista({{1, "Gol", "VW", "CARRO"}, {2, "T600 Ω", "ZOTYE", "CARRO"}});
    auto fonte = CriaFonteVeiculosMariaDB();
    TAtuListaVec atu(*b.dm, *fonte);
    atu.sTipo = QStringLiteral("CARRO");
    EXPECT_FALSE(atu.Atualiza({QStringLiteral("VW"), QStringLiteral("ZOTYE")}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Falha ao atualizar. Tente novamente."));
    EXPECT_EQ(atu.itot, 0);
    EXPECT_EQ(Conta(QStringLiteral("TAB_CAD_VEC")), 1);
}

} // namespace
