// The NFS-e control list and Salvador batch benchmark program.
//   nfsectr_bench <a1.pfx> <password> <work folder> [runs]
// The first run of each measure warms up and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/SalvadorNFSe.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextStream>
#include <QUrl>

namespace {

// Measures two unrelated paths: the Salvador control window listing and filtering a filled
// database, and one batch being built, signed and validated. The work folder holds both the
// database, which garanteDados fills when it has too few rows, and the schemas. The window is
// timed first, opened anew and then refiltered twice on a single instance; after it is closed, the
// certificate is loaded once and serves every batch run. Each measure ends in relata, whose limits
// are in milliseconds and do not change the exit code.
QTextStream saida(stdout);

// Serves as the fill threshold, the number of rows written and the range of order numbers main
// searches. The 5,000 in the first printed label is plain text and has to be changed with it.
constexpr int kRps = 5000;

// Stands in for the window's dialogs, browser and waits, so that no run stops for a user or
// sleeps. The windows receive its address, so main declares it before janela and it outlives them.
class TCaixasMudas : public IJanelasNFSeZv {
public:
    void Progresso(const QString&) override {}
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv&) override {}
    void Espera(int) override {}
    bool AbreNavegador(const QUrl&) override { return true; }
};

// Both users index this with i % 10, so it must keep ten entries. The last words are all
// different, and main filters by them: each surname belongs to 500 of the 5,000 takers.
const char* const kNomes[] = {"JOSE DA SILVA", "MARIA SOUZA", "ANTONIO PEREIRA", "ANA LIMA", "CARLOS SANTOS",
                              "FRANCISCA OLIVEIRA", "PAULO COSTA", "JULIANA ROCHA", "MARCOS ALVES", "LUCIA GOMES"};

// 5,000 RPS of this month over as many orders, once.
void garanteDados(TDMPrincipal& dm)
{
    QSqlDatabase db = dm.DBAUTO();
    // A table with at least 5,000 rows is kept, so a work folder is filled only once; with 4,999
    // it is emptied and filled again.
    if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_RPS_SALVADOR")).toInt() >= kRps)
        return;
    const QDate hoje = dm.DataServidor();
    TUnitOfWork u(db);
    // A partial fill has to go first, because the plain INSERT below writes the codes from 1
    // again.
    ExecutaComando(db, s("DELETE FROM TAB_RPS_SALVADOR"));
    for (int i = 1; i <= kRps; ++i) {
        const QString nome = s(kNomes[i % 10]) + s(" ") + QString::number(i);
        // The orders are not deleted above, so this statement must also accept codes left by an
        // earlier fill. Orders run from 800001 to 805000, with the number equal to the code.
        ExecutaComando(db, s("UPDATE OR INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_VEC, CM_PLC_VEC) "
                             "VALUES (?, 'OS', ?, ?, 'GOL', 'ABC1D23') MATCHING (CM_COD_OS)"),
                       {800000 + i, 800000 + i, nome});
        // The day is 1 + i % today's day, which stays between the 1st and today. On the 14th, i =
        // 13 gives the 14th and i = 14 the 1st; on the 1st of a month every row falls on that day.
        ExecutaComando(db, s("INSERT INTO TAB_RPS_SALVADOR (CM_COD_RPS_SALVADOR, CM_COD_OS, CM_COD_CLI, CM_DAT_EMI, CM_NUM_LOTE, "
                             "CM_RAZ_SOC, CM_SER_IE, CM_NUM_RPS, CM_NUM_NFSE, CM_VAL_SV, CM_VAL_LIQ_NFSE, CM_SITU_RPS, CM_NUM_PROT) "
                             "VALUES (?, ?, 1, ?, '101271', ?, 'A1', ?, ?, 150.00, 140.00, 'EM', 'PROT')"),
                       {i, 800000 + i, QDate(hoje.year(), hoje.month(), 1 + i % hoje.day()), nome, QString::number(i),
                        QString::number(2027000 + i)});
    }
    // Comes after the loop, so the delete and all the inserts are confirmed together.
    u.Confirma();
}

TRpsSalvador rps()
{
    TRpsSalvador r;
    r.sNumLote = s("101271");
    r.sNumRps = s("4521");
    r.sSerie = s("A1");
    r.sTipo = s("1");
    r.sEmissao = s("2027-01-01T10:00:00");
    r.sNatOpe = s("1");
    r.sOpcSimples = s("2");
    r.sIncentCult = s("2");
    r.sIssRet = s("2");
    r.sItemLista = s("1401");
    // The repeated phrase makes a description of 522 characters, so the batch is signed and
    // validated with a long text.
    r.sDiscriminacao = s("REFERENTE AOS SERVICOS DA OS DE NUMERO 77 ") + s("TROCA DE OLEO E FILTROS ").repeated(20);
    r.sCodMun = s("2927408");
    r.sDocTomador = s("45678901000175");
    r.sNomeTomador = s("OFICINA CLIENTE LTDA");
    r.sEndTomador = s("RUA CHILE");
    r.sNumEndTomador = s("100");
    r.sBairroTomador = s("CENTRO");
    r.sCodMunTomador = s("2927408");
    r.sUfTomador = s("BA");
    r.sCepTomador = s("40020000");
    // The amounts are in centavos and agree with each other: 125000 is 1,250.00, its 5% ISS is
    // 6250, and the net value is 125000 - 813 - 3750 = 120437, with the ISS not deducted.
    r.vServicos = r.vBase = TCentavos::DeCentavos(125000);
    r.vPis = TCentavos::DeCentavos(813);
    r.vCofins = TCentavos::DeCentavos(3750);
    r.vIss = TCentavos::DeCentavos(6250);
    r.vLiquido = TCentavos::DeCentavos(120437);
    r.dAliquota = 5;
    return r;
}

void relata(const char* nome, const TCronometragem& c, double alvo)
{
    saida << LinhaCronometragem(QString::fromUtf8(nome), c) << Alvo(c, alvo) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        saida << "usage: nfsectr_bench <a1.pfx> <password> <work folder> [runs]" << Qt::endl;
        return 2;
    }
    // Text that is not a number reads as 0, and qMax raises that or a negative value to one run.
    const int rodadas = a.size() > 4 ? qMax(1, a.at(4).toInt()) : 31;
    const QString pasta = a.at(3);
    TMensagensRoteiro msg;
    QDir().mkpath(QDir(pasta).filePath(s("banco")));
    auto dm = AbrePrincipal(QDir(pasta).filePath(s("banco")), msg);
    if (!dm) {
        saida << "failed: no database" << Qt::endl;
        return 1;
    }
    garanteDados(*dm);
    TCaixasMudas caixas;
    const QDate hoje = dm->DataServidor();

    // The list: the window made with its period's list (the month), then by an order number,
    // then by a taker's name.
    std::unique_ptr<TFrmCtrNFSeSalvador> janela;
    // The last lambda destroys the window, which keeps that work out of the lambda that opens it.
    const TCronometragem abre = Cronometra(
        rodadas,
        [&](int) {
            janela = std::make_unique<TFrmCtrNFSeSalvador>(*dm, nullptr, &caixas);
            janela->Filtra();
            return double(janela->wwDBGrid1->rowCount());
        },
        [&] { janela.reset(); });
    relata("Salvador list of 5,000 RPS opened (the month)", abre, 100);
    // The cleanup above leaves janela empty, so the two filter measures need a window of their
    // own, which they share.
    janela = std::make_unique<TFrmCtrNFSeSalvador>(*dm, nullptr, &caixas);
    const TCronometragem numero = Cronometra(rodadas, [&](int i) {
        // The step of 97 has no common factor with 5,000, so the orders jump about without
        // repeating for 5,000 runs, and each one exists: run 0 asks for 800001, run 1 for 800098
        // and run 60 for 800821.
        janela->EdtNumOS->setText(QString::number(800001 + (i * 97) % kRps));
        janela->Filtra();
        return double(janela->wwDBGrid1->rowCount());
    });
    relata("The list refiltered by an order number", numero, 100);
    // Otherwise the last order number would still be in its field during the searches by name.
    janela->EdtNumOS->clear();
    const TCronometragem nome = Cronometra(rodadas, [&](int i) {
        // Section -1 is the last word, so run 0 turns JOSE DA SILVA into SILVA.
        janela->EdtDest->setText(s(kNomes[i % 10]).section(QLatin1Char(' '), -1));
        janela->Filtra();
        return double(janela->wwDBGrid1->rowCount());
    });
    relata("The list refiltered by a taker's name", nome, 100);
    Q_UNUSED(hoje);
    janela.reset();

    // The batch: built, signed twice and checked against the city's schema.
    QFile f(a.at(1));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetDadosPFX(f.readAll());
    ssl.SetSenha(a.at(2).toUtf8());
    // The libraries, the PFX bytes and the password are set before this call. Loading happens
    // once, outside the runs, so they measure signing and validation but not opening the
    // certificate.
    ssl.CarregarCertificado();
    ssl.AtributoId = "id";
    const QString schemas = QDir(pasta).filePath(s("schemas"));
    zvnfs::InstalarSchemasNFSe(schemas);
    const TRpsSalvador r = rps();
    QString erro;
    const TCronometragem lote = Cronometra(rodadas, [&](int) {
        // The RPS is signed before the batch around it. The outer signature covers the content of
        // LoteRps, including the inner signature, so signing in the other order would change
        // content already signed.
        QByteArray x = ssl.Assinar(FamiliaSalvador::XmlLote(r, s("11222333000181"), s("24680")), s("Rps"), s("InfRps"));
        x = ssl.Assinar(x, s("EnviarLoteRpsEnvio"), s("LoteRps"));
        // A batch the schema refuses throws with the validator's message, so it never returns as a
        // completed run.
        if (!zvnfs::ValidarLoteNFSe(ssl, zvnfs::TnfseProvedor::proSalvador, x, schemas, erro))
            throw std::runtime_error(erro.toStdString());
        return double(x.size() > 0);
    });
    relata("Salvador batch signed twice and schema-checked", lote, 50);
    return 0;
}
