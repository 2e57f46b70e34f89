// The road of an older program's database to the shipped tables and files: the program started
// through its own start over a database whose group "ARQUIVOS" is still due, the CEST and FGMAISS
// files support put in the program's folder, old copies of the NF-e and São Paulo NFS-e schemas
// in their folders. The start loads the tables and writes the schemas over the old ones in the
// migration's window, once: a second start does nothing. A table that does not load fails the
// start with its reason, changes nothing and stays due; with the file mended, the next start
// ends it.
#include "context/DMPrincipal.h"
#include "context/Senhas.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "maintenance/FrmAtuMatrizICMS.h"
#include "maintenance/Migracoes.h"
#include "principal/FrmPrincipal.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace testes_migra_arquivos {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The shop's administrator at the start: the login, and "NÃO APLICAR" to the ICMS question when
// it comes. What it saw is counted.
class TAdministrador : public QObject {
public:
    TAdministrador()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { responde(); });
        m_timer.start();
    }
    QStringList vistas;

private:
    void responde()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_ultimo)
            return;
        if (w->objectName() == s("frmLogin")) {
            auto* edt = w->findChild<QLineEdit*>(s("EdtLogin"));
            if (!edt || !edt->isEnabled())
                return;
            m_ultimo = w;
            vistas << s("LOGIN");
            edt->setText(s("ANA"));
            w->findChild<QLineEdit*>(s("EdtSenha"))->setText(s("SENHA1"));
            w->findChild<QPushButton*>(s("BtnEntrar"))->click();
        } else if (auto* i = qobject_cast<TFrmAtuMatrizICMS*>(w)) {
            m_ultimo = w;
            vistas << s("ICMS");
            i->btnNaoAplicar->click();
        }
    }
    QTimer m_timer;
    QPointer<QWidget> m_ultimo;
};

// Windows-1252: "Água" (0xC1), "MANUTENÇÃO" (0xC7, 0xC3), the dash (0x96).
const QByteArray kCest = "INSERT INTO TAB_CEST \r\nVALUES ('0100100', '38151210', 'Catalisadores em colmeia cer\xE2mica');\r\n"
                         "INSERT INTO TAB_CEST \r\nVALUES ('0300100', '2201', '\xC1gua mineral \x96 garraf\xE3o');\r\n"
                         "INSERT INTO TAB_CEST \r\nVALUES ('2804300', '8421', 'Filtros; MANUTEN\xC7\xC3O d''\xE1gua');\r\n"
                         "COMMIT WORK;\r\n";
const QByteArray kFgmaiss = "\t4521\tBIRITIBA-MIRIM\t\tSP\r\n\t4522\tS\xC3O PAULO\tSP\r\n\t\t\t";

int conta(TDMPrincipal& dm, const QString& sql)
{
    QSqlQuery q(dm.DBAUTO());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

QString codigoFgmaiss(TDMPrincipal& dm, const char* nome)
{
    QSqlQuery q(dm.DBAUTO());
    q.prepare(s("SELECT CM_COD_FGMAISS FROM TAB_MUN_CIP WHERE CM_UF = 'SP' AND CM_MUN_CIP = ?"));
    q.addBindValue(s(nome));
    return q.exec() && q.next() ? q.value(0).toString() : s("?");
}

bool igual(const QString& arquivo, const QString& recurso)
{
    QFile a(arquivo), b(recurso);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

struct TPartida {
    QStringList vistas, textos;
    bool bProblemas = true;
};

// One start of the program, as the shop starts it; `confere` sees the database before it closes.
template <class F>
TPartida parte(F confere)
{
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    TAdministrador ana;
    frm.FormCreate({s("/opt/quellox/Quellox")});
    TPartida r{ana.vistas, msg.Textos(), dm.bProblemas};
    confere(dm);
    return r;
}

TEST(MigraArquivos, AnOlderDatabaseGetsTheShippedTablesAndSchemasOnceAtItsStart)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    {
        // The older database: its group not done, the shop's administrator, its CEST table empty.
        TMensagensRoteiro m;
        TDMPrincipal prep(m);
        prep.AtualizaDatabase();
        ASSERT_FALSE(prep.bProblemas) << m.Textos().join(s("|")).toStdString();
        QSqlQuery q(prep.DBAUTO());
        ASSERT_TRUE(q.exec(s("DELETE FROM TAB_MIGRACAO_FEITA WHERE CM_NOM_PASSO = 'GRUPO ARQUIVOS'")));
        ASSERT_TRUE(q.exec(s("DELETE FROM TAB_CEST")));
        ASSERT_TRUE(q.prepare(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_COD_TIP_USR) "
                                "VALUES (7, 'ANA ADMIN', 'ANA', ?, 1)")));
        q.addBindValue(Senhas::Hash(s("SENHA1")));
        ASSERT_TRUE(q.exec());
        prep.CloseBD();
        prep.DBLOG().close();
        prep.DBFOTO().close();
    }
    // The older program's copies of the schemas, and the shop's own file beside them.
    const QString nfe = SchemasNFe().value(0);
    QString paulistana;
    for (const QString& n : zvnfs::SchemasNFSe())
        if (paulistana.isEmpty() && n.startsWith(s("PAULISTANA/")))
            paulistana = n;
    ASSERT_FALSE(nfe.isEmpty());
    ASSERT_FALSE(paulistana.isEmpty());
    const QString velhoSP = QDir(zvnfs::PastaSchemasNFSeInstalacao()).filePath(paulistana);
    QDir().mkpath(QFileInfo(velhoSP).path());
    for (const QString& arquivo : {inst.Caminho(s("Schemas/") + nfe), inst.Caminho(s("Schemas/meu.xsd")), velhoSP}) {
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
        f.write("velho");
    }
    // A CEST list whose second statement does not read.
    QByteArray ruim = kCest;
    ruim.replace("'2201'", "2201");
    inst.Escreve(s("CEST.TXT"), ruim);
    inst.Escreve(s("FGMAISS.TXT"), kFgmaiss);

    // The first start: the group fails at the CEST load, told, nothing of it done.
    TPartida p = parte([](TDMPrincipal& dm) {
        EXPECT_FALSE(Migracoes::Feito(dm, Migracoes::MarcaGrupo(s("ARQUIVOS"))));
        EXPECT_FALSE(Migracoes::Feito(dm, s("ARQUIVOS CEST")));
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_CEST")), 0);
        EXPECT_EQ(codigoFgmaiss(dm, "Biritiba-Mirim"), QString());
    });
    EXPECT_TRUE(p.bProblemas);
    const QString falha = p.textos.join(s("\n"));
    EXPECT_TRUE(falha.contains(s("A manutenção do banco de dados não terminou"))) << falha.toStdString();
    EXPECT_TRUE(falha.contains(s("CEST.TXT"))) << falha.toStdString();
    EXPECT_EQ(p.textos.count(Migracoes::kConcluido), 0);

    // The file mended: the next start ends the group.
    inst.Escreve(s("CEST.TXT"), kCest);
    int marcas = 0;
    p = parte([&](TDMPrincipal& dm) {
        EXPECT_TRUE(Migracoes::Feito(dm, Migracoes::MarcaGrupo(s("ARQUIVOS"))));
        for (const char* passo : {"ARQUIVOS CEST", "ARQUIVOS SCHEMAS NFSE SP", "ARQUIVOS SCHEMAS NFE", "ARQUIVOS FGMAISS"}) {
            EXPECT_TRUE(Migracoes::Feito(dm, s(passo))) << passo;
            EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT = 'MIGROU %1'").arg(s(passo))), 1) << passo;
        }
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_CEST")), 3);
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_CEST WHERE CEST = '0300100' AND NCM = '2201' AND "
                              "DESCRICAO = 'Água mineral – garrafão'")),
                  1);
        EXPECT_EQ(codigoFgmaiss(dm, "Biritiba-Mirim"), s("4521"));
        EXPECT_EQ(codigoFgmaiss(dm, "São Paulo"), s("4522"));
        marcas = conta(dm, s("SELECT COUNT(*) FROM TAB_MIGRACAO_FEITA"));
    });
    EXPECT_FALSE(p.bProblemas) << p.textos.join(s("\n")).toStdString();
    EXPECT_EQ(p.textos.count(Migracoes::kConcluido), 1) << p.textos.join(s("\n")).toStdString();
    EXPECT_EQ(p.vistas.value(0), s("LOGIN"));
    for (const QString& n : SchemasNFe())
        EXPECT_TRUE(igual(inst.Caminho(s("Schemas/") + n), s(":/fiscal/nfe/preparacao/schemas/") + n)) << n.toStdString();
    EXPECT_TRUE(igual(velhoSP, s(":/dfe/nfse/schemas/") + paulistana));
    EXPECT_EQ(QFileInfo(inst.Caminho(s("Schemas/meu.xsd"))).size(), 5);

    // A second start: only the login, nothing written.
    p = parte([&](TDMPrincipal& dm) {
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_MIGRACAO_FEITA")), marcas);
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_CEST")), 3);
    });
    EXPECT_FALSE(p.bProblemas);
    EXPECT_EQ(p.vistas, QStringList{s("LOGIN")});
    EXPECT_EQ(p.textos.count(Migracoes::kConcluido), 0);
}

// A database made by this program holds nothing of the older model: the group is done from its
// schema, and nothing of it is due.
TEST(MigraArquivos, ANewDatabaseHasTheGroupDone)
{
    TTesteBanco b;
    EXPECT_TRUE(Migracoes::Feito(*b.dm, Migracoes::MarcaGrupo(s("ARQUIVOS"))));
    EXPECT_TRUE(Migracoes::Pendentes(*b.dm).empty());
}

} // namespace testes_migra_arquivos
