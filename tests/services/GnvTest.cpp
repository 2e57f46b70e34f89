// The natural-gas conversion records: a record made from a customer's vehicle, saved and read
// back under the key proposed as its number (also when another station saves one meanwhile); the
// window's new record from the picker and its save; the launcher's choice of record; every print
// read back from its PDF, with the edge cases of its composed texts; the monthly list by period;
// one verification list per record, however often it is opened.
#include "customers/FrmSelecionaCli.h"
#include "customers/SelecionaCli.h"
#include "customers/VeiculosCli.h"
#include "services/FrmGNV.h"
#include "services/FrmListVerifc.h"
#include "services/Gnv.h"
#include "services/GnvImpressoes.h"
#include "services/ListVerifc.h"
#include "ui/AcoesLancamento.h"
#include "context/Janelas.h"
#include "principal/FrmBotoes.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Gnv : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO GAS GIRASSOL LTDA', CM_CNPJ = '11222333000181', CM_TELS = '1140028922'"));
        b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (900, 'VOLKSWAGEN')"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (900, 'GOL 1.0', 900)"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (900, 'PRATA')"));
        b.Sql(s("INSERT INTO TAB_CAD_COMBUSTIVEL (CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL) VALUES (900, 'FLEX')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI, "
                "CM_TEL1_CLI, CM_TCM_CLI, CM_FAX_CLI, CM_MAIL_CLI, CM_CNPJ_CLI, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, "
                "'MARIA APARECIDA', 'RUA DAS FLORES', '12', 'CAMPINAS', 'SP', '13010000', '1133334444', '11999998888', "
                "'1133335555', 'maria@exemplo.com.br', '11122233396', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'JOSE SEM TELEFONE', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_VEC, CM_CHA_VEC, CM_ANO_FAB, CM_ANO_MOD, "
                "CM_ANO_MODELO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_COR, CM_COD_COMBUSTIVEL) VALUES (70, 2, 'ABC1D23', "
                "'GOL 1.0', '9BWZZZ377VT004251', '2011', '2012', 2012, 900, 900, 900, 900)"));
        // A vehicle that lost its maker and has no years.
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_COD_MODELO) VALUES (71, 3, 'XYZ9A87', 900)"));
    }

    // A record of the customer's vehicle, with a few typed values, saved; its key.
    int ficha(int iCodCli = 2, int iCodCtr = 70, const QString& sTipo = s("INS"))
    {
        TGnv gnv(*b.dm);
        TFichaGnv f;
        EXPECT_EQ(gnv.Novo(iCodCli, iCodCtr, f), TGnv::TNovo::Criado);
        f.insert(s("CM_TIP_ATES"), sTipo);
        f.insert(s("CM_CMB_ATU"), s("Gas/GNV"));
        f.insert(s("CM_ESP_TIP"), s("PASSAGEIRO/AUTOMOVEL"));
        f.insert(s("CM_INS_VEC"), QDate(2024, 3, 15));
        f.insert(s("CM_VAL_CIL"), s("LOVATO RGJ3"));
        f.insert(s("CM_NUM_VAL"), s("RD4455"));
        f.insert(s("CM_CIL_GNV"), s("WHITE MARTINS 60L"));
        f.insert(s("CM_NUM_CIL"), s("CL778899"));
        f.insert(s("CM_ENS_CIL"), QDate(2020, 6, 1));
        f.insert(s("CM_FIS_PRO"), s("1234"));
        f.insert(s("CM_FIS_SV"), s("567"));
        f.insert(s("CM_PAR_TEC"), s("SISTEMA ESTANQUE"));
        f.insert(s("CM_SOL_GNV"), s("JOAO SOLICITANTE"));
        f.insert(s("CM_VAL_ABST"), s("VALV-AB"));
        f.insert(s("CM_NUM_VABA"), s("VA01"));
        EXPECT_TRUE(gnv.Salva(f, true));
        return f.value(s("CM_COD_GNV")).toInt();
    }
    QString pdf(TImpGnv& imp, const QString& nome)
    {
        const QString caminho = dir.filePath(nome);
        EXPECT_TRUE(imp.GerarPDF(caminho)) << imp.Erro().toStdString();
        return TextoDoPDF(caminho).simplified();
    }
};

// A new record copies the customer and the vehicle's looked-up names, proposes its own key as the
// certificate number, and comes back as it was saved; an edit updates the same row.
TEST_F(Gnv, FichaSalvaERelida)
{
    const int k = ficha();
    ASSERT_GT(k, 0);
    TGnv gnv(*b.dm);
    TFichaGnv f = gnv.Le(k);
    EXPECT_EQ(f.value(s("CM_NUM_GNV")).toString(), QString::number(k));
    EXPECT_EQ(f.value(s("CM_NOM_CLI")).toString(), s("MARIA APARECIDA"));
    EXPECT_EQ(f.value(s("CM_TEL_CLI")).toString(), s("1133334444"));
    EXPECT_EQ(f.value(s("CM_CNP_CPF")).toString(), s("11122233396"));
    EXPECT_EQ(f.value(s("CM_VEC")).toString(), s("GOL 1.0"));
    EXPECT_EQ(f.value(s("CM_FAB_VEC")).toString(), s("VOLKSWAGEN"));
    EXPECT_EQ(f.value(s("CM_COR_VEC")).toString(), s("PRATA"));
    EXPECT_EQ(f.value(s("CM_CMB_VEC")).toString(), s("FLEX"));
    EXPECT_EQ(f.value(s("CM_ANO_VEC")).toInt(), 2012);
    EXPECT_EQ(f.value(s("CM_INI_PER")).toString(), s("ini"));
    EXPECT_EQ(f.value(s("CM_RESTR_NHOM")).toString(), s("homo"));
    EXPECT_EQ(f.value(s("CM_INS_VEC")).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(f.value(s("CM_CIL_GNV")).toString(), s("WHITE MARTINS 60L"));

    f.insert(s("CM_PAR_TEC"), s("APROVADO SEM RESSALVAS"));
    f.insert(s("CM_NUM_GNV"), s("A-77"));
    ASSERT_TRUE(gnv.Salva(f, false));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_REL_GNV")).toInt(), 1);
    EXPECT_EQ(gnv.Le(k).value(s("CM_PAR_TEC")).toString(), s("APROVADO SEM RESSALVAS"));
    EXPECT_EQ(gnv.Le(k).value(s("CM_NUM_GNV")).toString(), s("A-77"));

    // A text longer than its column is refused by name, and nothing changes.
    f.insert(s("CM_NUM_BIC"), QString(51, QLatin1Char('9')));
    EXPECT_FALSE(gnv.Salva(f, false));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("Emulador de Bico"))) << b.msg.ditas.last().texto.toStdString();
}

// "Atualizar veiculo" copies the register's vehicle again, empty names for what it lost, after
// the question; No leaves the record alone.
TEST_F(Gnv, AtualizaVeiculoDoCadastro)
{
    const int k = ficha();
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_PLC_VEC = 'NOV4A00', CM_COD_MONTADORA = -1 WHERE CM_COD_CTR = 70"));
    TGnv gnv(*b.dm);
    TFichaGnv f = gnv.Le(k);
    b.msg.respostas = {false};
    EXPECT_FALSE(gnv.AtualizaVeiculo(f));
    EXPECT_EQ(gnv.Le(k).value(s("CM_PLC_VEC")).toString(), s("ABC1D23"));
    b.msg.respostas = {true};
    ASSERT_TRUE(gnv.AtualizaVeiculo(f));
    const TFichaGnv r = gnv.Le(k);
    EXPECT_EQ(r.value(s("CM_PLC_VEC")).toString(), s("NOV4A00"));
    EXPECT_EQ(r.value(s("CM_FAB_VEC")).toString(), QString());
    EXPECT_EQ(r.value(s("CM_VEC")).toString(), s("GOL 1.0"));
    EXPECT_EQ(r.value(s("CM_PAR_TEC")).toString(), s("SISTEMA ESTANQUE"));
    // A record without a vehicle asks nothing.
    b.msg.ditas.clear();
    TFichaGnv sem;
    EXPECT_FALSE(gnv.AtualizaVeiculo(sem));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Navigation: "Anterior" on the first record and "Próximo" on the last stay and only change the
// buttons; a record another station adds is reached by "Próximo"; the customer view walks the
// customer's records only.
TEST_F(Gnv, NavegacaoEVisaoDoCliente)
{
    const int k1 = ficha();
    const int k2 = ficha(3, 71);
    const int k3 = ficha();
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmGNV>(j, s("TFrmGNV"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CodigoMostrado(), k3);
    w->BtnPrimeiro->click();
    EXPECT_EQ(w->CodigoMostrado(), k1);
    EXPECT_FALSE(w->BtnAnterior->isEnabled());
    EXPECT_TRUE(w->BtnProximo->isEnabled());
    w->BtnProximo->click();
    EXPECT_EQ(w->CodigoMostrado(), k2);
    w->BtnProximo->click();
    EXPECT_EQ(w->CodigoMostrado(), k3);
    EXPECT_FALSE(w->BtnProximo->isEnabled());
    EXPECT_FALSE(w->BtnUltimo->isEnabled());
    const int k4 = ficha(3, 71); // another station
    w->BtnAnterior->click();
    EXPECT_EQ(w->CodigoMostrado(), k2);
    w->BtnProximo->click();
    w->BtnProximo->click();
    EXPECT_EQ(w->CodigoMostrado(), k4);

    w->BtnPrimeiro->click();
    w->ChkCliente->click();
    EXPECT_TRUE(w->bCliente);
    EXPECT_EQ(w->CodigoMostrado(), k1);
    w->BtnProximo->click();
    EXPECT_EQ(w->CodigoMostrado(), k3);
    w->BtnProximo->click();
    EXPECT_EQ(w->CodigoMostrado(), k3);
    EXPECT_FALSE(w->BtnProximo->isEnabled());
    w->ChkCliente->click();
    EXPECT_FALSE(w->bCliente);
    EXPECT_EQ(w->CodigoMostrado(), k3);
}

// Two records started at once: the one saved second still gets the key it proposed as its number.
TEST_F(Gnv, NumeroPropostoEhAChaveMesmoComOutraEstacao)
{
    TGnv gnv(*b.dm);
    TFichaGnv a, c;
    ASSERT_EQ(gnv.Novo(2, 70, a), TGnv::TNovo::Criado);
    ASSERT_EQ(gnv.Novo(2, 70, c), TGnv::TNovo::Criado);
    ASSERT_NE(a.value(s("CM_NUM_GNV")), c.value(s("CM_NUM_GNV")));
    ASSERT_TRUE(gnv.Salva(c, true));
    ASSERT_TRUE(gnv.Salva(a, true));
    for (const TFichaGnv* f : {&a, &c}) {
        const int k = f->value(s("CM_COD_GNV")).toInt();
        EXPECT_EQ(gnv.Le(k).value(s("CM_NUM_GNV")).toString(), QString::number(k));
    }
    // Without customer or vehicle nothing is made.
    TFichaGnv n;
    EXPECT_EQ(gnv.Novo(0, 70, n), TGnv::TNovo::SemCliente);
    EXPECT_EQ(gnv.Novo(2, 0, n), TGnv::TNovo::SemVeiculo);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_REL_GNV")).toInt(), 2);
}

// Chooses the customer's vehicle in the picker as the user does: the rows, then "Selecionar".
void escolheNoSeletor(TFrmSelecionaCli* sel, int iCodCli, int iCodCtr)
{
    ASSERT_TRUE(sel->LocalizaCliente(iCodCli));
    for (int i = 0; i < sel->QryVec->rowCount(); ++i)
        if (sel->QryVec->record(i).value(TVeiculosCli::colCodCtr).toInt() == iCodCtr)
            sel->DbGridVec->selectRow(i);
    sel->BitBtn1->click();
}

// On an empty table "Novo" goes to the picker ("Fazer GNV"); the vehicle chosen fills the new
// record, which the user types in and saves.
TEST_F(Gnv, NovaFichaPeloSeletorNaJanela)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmGNV>(j, s("TFrmGNV"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Ficha().isEmpty());
    QString acao;
    QuandoAbrir<TFrmSelecionaCli>([&](TFrmSelecionaCli* sel) {
        acao = sel->BitBtn1->text();
        escolheNoSeletor(sel, 2, 70);
    });
    w->BtnInsert->click();
    EXPECT_EQ(acao, s("Fazer GNV"));
    ASSERT_EQ(w->Estado(), TFrmGNV::TEstado::Inserindo);
    EXPECT_EQ(w->EdtCliente->text(), s("MARIA APARECIDA"));
    EXPECT_EQ(w->EdtPlaca->text(), s("ABC1D23"));
    const QString numero = w->EdtNumGnv->text();
    EXPECT_FALSE(numero.isEmpty());
    DigitaEm(qobject_cast<QLineEdit*>(w->Editor(s("CM_SOL_GNV"))), s("PEDRO"));
    DigitaEm(qobject_cast<QLineEdit*>(w->Editor(s("CM_INS_VEC"))), s("10/02/2024"));
    w->RbPer->click();
    w->ChkSub->click();
    w->BtnSalvar->click();
    ASSERT_EQ(w->Estado(), TFrmGNV::TEstado::Navegando);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_REL_GNV"));
    EXPECT_EQ(r.value(s("CM_COD_GNV")).toString(), numero);
    EXPECT_EQ(r.value(s("CM_SOL_GNV")).toString(), s("PEDRO"));
    EXPECT_EQ(r.value(s("CM_INS_VEC")).toDate(), QDate(2024, 2, 10));
    EXPECT_EQ(r.value(s("CM_INI_PER")).toString(), s("per"));
    EXPECT_EQ(r.value(s("CM_TIP_ATES")).toString(), s("SUB"));

    // A radio clicked while browsing writes nothing; clearing the ticked kind stores "NA".
    w->RbIni->click();
    EXPECT_EQ(w->Estado(), TFrmGNV::TEstado::Navegando);
    w->ChkSub->click();
    EXPECT_EQ(w->Estado(), TFrmGNV::TEstado::Editando);
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_ATES FROM TAB_REL_GNV")).toString(), s("NA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_INI_PER FROM TAB_REL_GNV")).toString(), s("per"));

    // A certificate asked for while typing is refused with its notice.
    DigitaEm(qobject_cast<QLineEdit*>(w->Editor(s("CM_PAR_TEC"))), s("X"));
    b.msg.ditas.clear();
    w->BtnAtestado->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Salve ou cancele as alterações antes de imprimir o Atestado"));
    w->BtnCancelar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_PAR_TEC FROM TAB_REL_GNV")).toString(), QString());
}

// The launcher: without vehicles it refuses; a customer with one vehicle and no record starts a
// new one; a customer's records open on the last of them.
TEST_F(Gnv, LancadorEscolheAFicha)
{
    TFrmBotoes botoes(*b.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("btnGnv"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->Disponivel());
    TLancamento l{*b.dm, botoes, *acao, nullptr};

    b.dm->ClienteAtual.iCodCli = 3;
    b.dm->ClienteAtual.iCodCtr = 71;
    TFrmGNV::TEstado estado = TFrmGNV::TEstado::Navegando;
    QString cliente;
    QuandoAbrir<TFrmGNV>([&](TFrmGNV* w) {
        estado = w->Estado();
        cliente = w->EdtCliente->text();
        w->BtnCancelar->click();
        w->close();
    });
    ASSERT_TRUE(Janelas::ExecutaLancador(s("btnGnv"), l));
    EXPECT_EQ(estado, TFrmGNV::TEstado::Inserindo);
    EXPECT_EQ(cliente, s("JOSE SEM TELEFONE"));

    const int k1 = ficha();
    const int k2 = ficha();
    ficha(3, 71);
    b.dm->ClienteAtual.iCodCli = 2;
    b.dm->ClienteAtual.iCodCtr = 70;
    int mostrado = 0;
    QuandoAbrir<TFrmGNV>([&](TFrmGNV* w) {
        mostrado = w->CodigoMostrado();
        w->close();
    });
    Janelas::ExecutaLancador(s("btnGnv"), l);
    EXPECT_EQ(mostrado, k2);
    EXPECT_LT(k1, k2);

    // A customer with two vehicles and no record: the window stays open while the picker, on
    // that customer, asks which; its choice starts the new record.
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_COD_MODELO) VALUES (72, 3, 'DEF2B34', 900)"));
    b.Sql(s("DELETE FROM TAB_REL_GNV WHERE CM_COD_CLI = 3"));
    b.dm->ClienteAtual.iCodCli = 3;
    b.dm->ClienteAtual.iCodCtr = 71;
    QString acaoSel;
    int posicionado = 0;
    QuandoAbrir<TFrmSelecionaCli>([&](TFrmSelecionaCli* sel) {
        acaoSel = sel->BitBtn1->text();
        const QModelIndex atual = sel->DbGridCli->currentIndex();
        if (atual.isValid())
            posicionado = sel->QryCli->record(atual.row()).value(TSelecionaCli::colCodCli).toInt();
        escolheNoSeletor(sel, 3, 72);
    });
    Janelas::ExecutaLancador(s("btnGnv"), l);
    EXPECT_EQ(acaoSel, s("Fazer GNV"));
    EXPECT_EQ(posicionado, 3);
    TFrmGNV* aberta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFrmGNV*>(w); g && g->isVisible())
            aberta = g;
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(aberta->Estado(), TFrmGNV::TEstado::Inserindo);
    EXPECT_EQ(aberta->EdtPlaca->text(), s("DEF2B34"));
    aberta->BtnCancelar->click();
    aberta->close();
    QCoreApplication::processEvents();

    b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC"));
    b.msg.ditas.clear();
    Janelas::ExecutaLancador(s("btnGnv"), l);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Não existe(m) cliente(s) com veículo(s) cadastrado(s)"));
}

// Each print of a record, read back: what it says and the texts it composes.
TEST_F(Gnv, CadaImpressaoLidaDoPDF)
{
    const int k = ficha();
    const int semMontadora = ficha(3, 71, s("XYZ"));
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<TImpGnv>()> imp;
        QStringList tem, naoTem;
    };
    TDMPrincipal& dm = *b.dm;
    const Caso casos[] = {
        {"atestado", [&] { return std::make_unique<TFrmimpanexob2>(dm, k); },
         {s("ATESTADO DA QUALIDADE DO INSTALADOR REGISTRADO"), QString::number(k), s("Instalação X"), s("MARIA APARECIDA"),
          s("1133334444 / 1133335555 / maria@exemplo.com.br"), s("VOLKSWAGEN/GOL 1.0"), s("2011 / 2012"), s("PRATA"), s("Gas/GNV"),
          s("15/03/2024"), s("LOVATO RGJ3"), s("CL778899"), s("01/06/2020"), s("SISTEMA ESTANQUE"), s("1234")},
         {s("Substituição X"), s("Manutenção X")}},
        {"atestado sem tipo", [&] { return std::make_unique<TFrmimpanexob2>(dm, semMontadora); },
         {s("GOL 1.0"), s("--- / ---"), s("----")}, {s("Instalação X"), s("VOLKSWAGEN")}},
        {"relatorio tecnico", [&] { return std::make_unique<TfrmimpRelatTtec>(dm, k); },
         {s("RELATÓRIO TÉCNICO"), s("MARIA APARECIDA"), s("1133334444 / 11999998888"), s("LOVATO RGJ3"), s("RD4455"),
          s("Assinatura do responsável técnico")}, {}},
        {"relatorio tecnico sem telefone", [&] { return std::make_unique<TfrmimpRelatTtec>(dm, semMontadora); },
         {s("TELEFONE ---")}, {}},
        {"entrega de documentos", [&] { return std::make_unique<TFrmimpRecebDoc>(dm, k); },
         {s("PROCEDIMENTO DE ENTREGA E RECEBIMENTO DE DOCUMENTOS AO CLIENTE"), s("RUA DAS FLORES 12"), s("ABC1D23"), s("2012/2011"),
          s("LOVATO RGJ3-RD4455"), s("WHITE MARTINS 60L-CL778899"), s("VALV-AB-VA01"), s("JOAO SOLICITANTE"), s("X Inicial"),
          s("AUTO GAS GIRASSOL LTDA"), s("F) CAGN, quando aplicável (fotocópia).")}, {}},
        {"comprovante", [&] { return std::make_unique<TfrmImpcomprov>(dm, k); },
         {s("COMPROVANTE DE ENTREGA DE DOCUMENTOS"), s("CLIENTE: MARIA APARECIDA"), s("NFV: 1234 NFS: 567"), s("LOVATO RGJ3-RD4455"),
          QString::number(k) + s("-15/03/2024"), s("AVISOS IMPORTANTES:"), s("2ª via: arquivo:")}, {}},
        {"csv frente", [&] { return std::make_unique<TFrmImpCSVfrente>(dm, k); },
         {s("MARIA APARECIDA 11122233396"), s("PASSAGEIRO/AUTOMOVEL"), s("9BWZZZ377VT004251"), s("Gas/GNV"), s("15/03/2024")}, {}},
        {"csv verso", [&] { return std::make_unique<TFrmImpCSVverso>(dm); },
         {s("Cilindro 1:"), s("Cilindro 4:"), s("Data de Ensaio:"), s("Válvula Redutora:")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto imp = c.imp();
        const QString t = pdf(*imp, QString::fromLatin1(c.nome).replace(QLatin1Char(' '), QLatin1Char('_')) + s(".pdf"));
        for (const QString& x : c.tem)
            EXPECT_TRUE(t.contains(x)) << x.toStdString() << "\n" << t.toStdString();
        for (const QString& x : c.naoTem)
            EXPECT_FALSE(t.contains(x)) << x.toStdString();
    }
    // The CSV front prints its values twice, one copy over the other.
    TFrmImpCSVfrente frente(dm, k);
    EXPECT_EQ(pdf(frente, s("frente2.pdf")).count(s("9BWZZZ377VT004251")), 2);
}

// The converted vehicles of a period: only the records inspected in it, both ends included; a
// period without any prints the title only.
TEST_F(Gnv, RelacaoMensalPorPeriodo)
{
    ficha();
    const int fora = ficha(3, 71);
    b.Sql(s("UPDATE TAB_REL_GNV SET CM_INS_VEC = '2023-12-31', CM_NOM_CLI = 'FORA DO PERIODO' WHERE CM_COD_GNV = ?"), {fora});
    TFrmImpRelMesVec mes(*b.dm, QDate(2024, 1, 1), QDate(2024, 3, 15));
    const QString t = pdf(mes, s("mes.pdf"));
    EXPECT_TRUE(t.contains(s("Relação Mensal de Veículos Convertidos")));
    EXPECT_TRUE(t.contains(s("AUTO GAS GIRASSOL LTDA")));
    EXPECT_TRUE(t.contains(s("MARIA APARECIDA")));
    EXPECT_TRUE(t.contains(s("WHITE MARTINS 60L")));
    EXPECT_FALSE(t.contains(s("FORA DO PERIODO")));
    TFrmImpRelMesVec vazio(*b.dm, QDate(2030, 1, 1), QDate(2030, 12, 31));
    const QString v = pdf(vazio, s("vazio.pdf"));
    EXPECT_TRUE(v.contains(s("Relação Mensal de Veículos Convertidos")));
    EXPECT_FALSE(v.contains(s("Nome / Empresa:")));
}

// The verification list: made on the first opening with the record's vehicle, edited (never
// doubled) on the next, printed with its marks or empty.
TEST_F(Gnv, UmaListaDeVerificacaoPorFicha)
{
    const int k = ficha();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TFrmListVerifc w(*b.dm);
        w.setProperty("iCodGnv", k);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.EdtPlaca->text(), s("ABC1D23"));
        if (vez == 0) {
            w.CaixaA(s("CM_FRE_IOS"))->setChecked(true);
            w.CaixaR(s("CM_VER_VAZ"))->setChecked(true);
            w.Observacao(s("CM_VER_VAZ"))->setText(s("VAZAMENTO NA CONEXAO"));
        } else {
            EXPECT_TRUE(w.CaixaA(s("CM_FRE_IOS"))->isChecked());
            EXPECT_FALSE(w.CaixaR(s("CM_FRE_IOS"))->isChecked());
        }
        b.msg.respostas = {true};
        w.close();
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LST_VER")).toInt(), 1);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_LST_VER"));
    EXPECT_EQ(l.value(s("CM_COD_GNV")).toInt(), k);
    EXPECT_EQ(l.value(s("CM_COD_CTR")).toInt(), 70);
    EXPECT_EQ(l.value(s("CM_FRE_IOS_A")).toString(), s("X"));
    EXPECT_EQ(l.value(s("CM_FRE_IOS_R")).toString(), s(" "));
    EXPECT_EQ(l.value(s("CM_VER_VAZ_OBS")).toString(), s("VAZAMENTO NA CONEXAO"));

    TFrmImpListVerifc cheia(*b.dm, k, false);
    const QString t = pdf(cheia, s("lista.pdf"));
    EXPECT_TRUE(t.contains(s("LISTA DE VERIFICAÇÃO")));
    EXPECT_TRUE(t.contains(s("Veículo rodoviário automotor")));
    EXPECT_TRUE(t.contains(s("Componentes do sistema de GNV")));
    EXPECT_TRUE(t.contains(s("4 - Freios X")));
    EXPECT_TRUE(t.contains(s("VAZAMENTO NA CONEXAO")));
    EXPECT_TRUE(t.contains(s("ABC1D23")));
    EXPECT_TRUE(t.contains(s("Legendas: A - Aprovado; R - Reprovado; OBS - Observação")));
    TFrmImpListVerifc vazia(*b.dm, k, true);
    const QString v = pdf(vazia, s("lista_vazia.pdf"));
    EXPECT_TRUE(v.contains(s("34 - Verificação de vazamentos no sistema de GNV")));
    EXPECT_FALSE(v.contains(s("VAZAMENTO NA CONEXAO")));
    EXPECT_FALSE(v.contains(s("ABC1D23")));
    EXPECT_FALSE(v.contains(s("Freios X")));

    // A second list saved for the same record, as another station would, joins the first.
    QVariantMap outra = TListVerifc(*b.dm).Novo(k);
    outra.insert(s("CM_OBS"), s("DA OUTRA ESTACAO"));
    ASSERT_TRUE(TListVerifc(*b.dm).Salva(outra));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LST_VER")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_LST_VER")).toString(), s("DA OUTRA ESTACAO"));
}

} // namespace
