/*
 * Lets the user pick a print kind and a few options for the product report and sends it to preview
 * or PDF. The constructor builds the controls and hands their names to LigaStorage. Both outputs
 * take the same path: Opcoes() takes a snapshot of the controls, and OptionRelatEst::Prepara
 * combines it with Origem into the print module. Whoever opens the dialog has to fill Origem
 * before either button is used.
 */
#include "statistics/FrmOptionRelatEst.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "statistics/FrmDMImpRelatEst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmOptionRelatEst);

namespace {

// Names a widget and returns it with its own type, so creation, naming and assignment fit one
// expression. The names matter: storageOptionRelatEst refers to the controls by the same texts.
template <class W>
W* nomeadoOptionRelatEst(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Name, type and property of the controls given to LigaStorage. A control renamed in the
// constructor must be renamed here too, and a new print kind needs its entry in this list.
QList<TDMPrincipal::TItemStorage> storageOptionRelatEst()
{
    QList<TDMPrincipal::TItemStorage> r{{s("ChkNaplic"), s("tcheckbox"), s("Checked")},
                                        {s("ChkNValorEst"), s("tcheckbox"), s("Checked")},
                                        {s("chkNaoImpLocal"), s("tcheckbox"), s("Checked")}};
    for (const char* n : {"RadCompra", "RadInvent1", "RadInvent2", "RadInvent3", "RadListaPreco", "RadListaPreco2", "RadNormal"})
        r << TDMPrincipal::TItemStorage{s(n), s("tradiobutton"), s("Checked")};
    r << TDMPrincipal::TItemStorage{s("cmbCodigoImp"), s("tcombobox"), s("ItemIndex")};
    return r;
}

} // namespace

TFrmOptionRelatEst::TFrmOptionRelatEst(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmOptionRelatEst"));
    setWindowTitle(s("OPÇÕES DE IMPRESSÃO - RELATÓRIO DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    auto* grpTipo = new QGroupBox(s("TIPO DE IMPRESSÃO"), this);
    auto* lt = new QGridLayout(grpTipo);
    // arg() replaces both %1 marks in one call, so each inventory text names its value twice.
    const QString inv = s("Documento para contabilidade. Imprime a descrição, a quantidade em estoque e o %1. Imprime a lista de "
                          "produtos que existe no estoque. No final do relatório, aparecerá o valor total do estoque selecionado "
                          "com base no %1.");
    // Each entry pairs the address of a member pointer with its caption and description; the loop
    // creates the button and stores it through that address. The position is also the grid row.
    const std::pair<QRadioButton**, std::pair<const char*, QString>> tipos[] = {
        {&RadNormal,
         {"Normal", s("Imprime a descrição, o código do fabricante, o código da loja, o nome do fabricante, a quantidade em "
                      "estoque, a quantidade mínima, o grupo, o subgrupo, a localização, o valor de compra e o valor de venda.")}},
        {&RadCompra,
         {"Lista de compra", s("Imprime a descrição, o código do fabricante, o código da loja, o nome do fabricante, a quantidade "
                               "em estoque, a quantidade mínima, o grupo, o subgrupo, o valor de compra e a quantidade "
                               "necessária para atingir a quantidade máxima.")}},
        {&RadListaPreco,
         {"Lista de preços", s("Imprime a descrição, o código do fabricante, o código da loja, valor de venda e unidade.")}},
        {&RadListaPreco2, {"Lista de Preços 2", s("Imprime o código escolhido em \"Inventário\" e o valor de venda.")}},
        {&RadInvent1, {"Inventário 1 (Valor de compra)", inv.arg(s("valor de compra"))}},
        {&RadInvent2, {"Inventário 2 (Valor de venda)", inv.arg(s("valor de venda"))}},
        {&RadInvent3, {"Inventário 3 (Valor de custo)", inv.arg(s("valor de custo"))}},
    };
    // Parallel to tipos: both lists must keep the same order and length, or a button gets
    // another's name.
    static const char* const nomes[] = {"RadNormal", "RadCompra", "RadListaPreco", "RadListaPreco2", "RadInvent1", "RadInvent2", "RadInvent3"};
    int i = 0;
    for (const auto& [alvo, textos] : tipos) {
        *alvo = nomeadoOptionRelatEst(new QRadioButton(s(textos.first), grpTipo), nomes[i]);
        auto* d = new QLabel(textos.second, grpTipo);
        d->setWordWrap(true);
        lt->addWidget(*alvo, i, 0);
        lt->addWidget(d, i, 1);
        ++i;
    }
    lt->setColumnStretch(1, 1);
    // The default kind. The buttons share grpTipo as parent, which makes them exclusive.
    RadNormal->setChecked(true);
    lay->addWidget(grpTipo);

    auto* grpOutras = new QGroupBox(s("OUTRAS OPÇÕES"), this);
    auto* lo = new QGridLayout(grpOutras);
    ChkNaplic = nomeadoOptionRelatEst(new QCheckBox(s("Não imprimir aplicação"), grpOutras), "ChkNaplic");
    chkNaoImpLocal = nomeadoOptionRelatEst(new QCheckBox(s("Não imprimir localização"), grpOutras), "chkNaoImpLocal");
    ChkNValorEst = nomeadoOptionRelatEst(new QCheckBox(s("Não imprimir valor total do estoque selecionado"), grpOutras), "ChkNValorEst");
    cmbCodigoImp = nomeadoOptionRelatEst(new QComboBox(grpOutras), "cmbCodigoImp");
    // The order gives iCodigo its meaning: "Fabricante" is 0 and "Sistema" is 3.
    cmbCodigoImp->addItems({s("Fabricante"), s("Loja"), s("Montadora"), s("Sistema")});
    lo->addWidget(ChkNaplic, 0, 0);
    lo->addWidget(chkNaoImpLocal, 1, 0);
    lo->addWidget(ChkNValorEst, 2, 0);
    lo->addWidget(new QLabel(s("Inventário: Código a ser impresso "), grpOutras), 0, 1);
    lo->addWidget(cmbCodigoImp, 1, 1);
    BtnImprimir = nomeadoOptionRelatEst(new QPushButton(s("Imprimir"), grpOutras), "BtnImprimir");
    btnSalvarPDF = nomeadoOptionRelatEst(new QPushButton(s("Salvar em PDF"), grpOutras), "btnSalvarPDF");
    lo->addWidget(BtnImprimir, 0, 2);
    lo->addWidget(btnSalvarPDF, 1, 2);
    lay->addWidget(grpOutras);
    resize(900, 640);
    // Comes after the listed controls exist, are named and have their default state.
    m_p.LigaStorage(this, storageOptionRelatEst());
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOptionRelatEst::BtnImprimirClick);
    connect(btnSalvarPDF, &QPushButton::clicked, this, &TFrmOptionRelatEst::btnSalvarPDFClick);
}

OptionRelatEst::TOpcoes TFrmOptionRelatEst::Opcoes() const
{
    using OptionRelatEst::TTipo;
    OptionRelatEst::TOpcoes o;
    // Normal is the fallback when none of the other six is checked.
    o.tipo = RadCompra->isChecked()        ? TTipo::ListaCompra
             : RadListaPreco->isChecked()  ? TTipo::ListaPreco
             : RadListaPreco2->isChecked() ? TTipo::ListaPreco2
             : RadInvent1->isChecked()     ? TTipo::Inventario1
             : RadInvent2->isChecked()     ? TTipo::Inventario2
             : RadInvent3->isChecked()     ? TTipo::Inventario3
                                           : TTipo::Normal;
    // A ticked box means that the item is left out of the print.
    o.bNaoAplicacao = ChkNaplic->isChecked();
    o.bNaoLocal = chkNaoImpLocal->isChecked();
    o.bNaoValor = ChkNValorEst->isChecked();
    // A combo without a selection has index -1, which becomes 0, "Fabricante".
    o.iCodigo = std::max(0, cmbCodigoImp->currentIndex());
    return o;
}

void TFrmOptionRelatEst::BtnImprimirClick()
{
    auto m = OptionRelatEst::Prepara(m_p, Opcoes(), Origem);
    // The module's reason is shown as a warning; a failure without a text stays silent.
    if (!m->Imprimir(this) && !m->Erro().isEmpty())
        m_p.Mensagens().Aviso(m->Erro(), kAviso);
}

// Works without a dialog, so the path must already be chosen. The message tells success or failure
// but not the module's error text, and the return value tells the caller the same.
bool TFrmOptionRelatEst::SalvaPDF(const QString& sCaminho)
{
    auto m = OptionRelatEst::Prepara(m_p, Opcoes(), Origem);
    const bool ok = m->GerarPDF(sCaminho);
    m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}

// The chosen kind decides the suggested file name. SalvaPDF reads the options again, which the
// modal file dialog keeps unchanged in between.
void TFrmOptionRelatEst::btnSalvarPDFClick()
{
    const QString nome = QFileDialog::getSaveFileName(this, s("Salvar em PDF"),
                                                      Texto::PastaPDF() + QLatin1Char('/') + OptionRelatEst::NomePDF(Opcoes().tipo),
                                                      s("Documento *.pdf (*.pdf)"));
    // Cancelling gives an empty name.
    if (nome.isEmpty())
        return;
    SalvaPDF(nome);
}
