/*
 * Shows, edits, inserts and prints the GNV records, one at a time. m_ficha holds the record by
 * column name, and m_editores maps a column to its box; mostra fills the boxes from the record,
 * and leEditores brings the typed text back before a save. m_estado is Navegando, Editando or
 * Inserindo: alterou begins an edit, InsereNovo an insertion, and AbreChave returns to Navegando
 * after a save or a cancel. Closing, filtering by customer and printing first pass through
 * confirmaPendente. With bCliente on, the four scroll buttons walk the codes in m_doCliente
 * instead of the whole table.
 */
#include "services/FrmGNV.h"

#include "services/FrmEscPeriodoGNV.h"
#include "services/FrmListVerifc.h"
#include "services/GnvImpressoes.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmGNV);

namespace {

const QString kChaveFrmGnv = QStringLiteral("CM_COD_GNV");

// The seven items of a cylinder and of the reducer, by row: maker, serial, certification,
// manufacture, capacity, requalification, next requalification.
const char* const kCilindrosFrmGnv[5][7] = {
    {"CM_CIL_GNV", "CM_NUM_CIL", "CM_NUM_CER1", "CM_ENS_CIL", "CM_CAP_VOL1", "CM_DAT_REQ1", "CM_PRX_REQ1"},
    {"CM_CIL2_GNV", "CM_NUM_CIL2", "CM_NUM_CER2", "CM_CIL2_ENS", "CM_CAP_VOL2", "CM_DAT_REQ2", "CM_PRX_REQ2"},
    {"CM_CIL3_GNV", "CM_NUM_CIL3", "CM_NUM_CER3", "CM_CIL3_ENS", "CM_CAP_VOL3", "CM_DAT_REQ3", "CM_PRX_REQ3"},
    {"CM_CIL4_GNV", "CM_NUM_CIL4", "CM_NUM_CER4", "CM_CIL4_ENS", "CM_CAP_VOL4", "CM_DAT_REQ4", "CM_PRX_REQ4"},
    {"CM_VAL_CIL", "CM_NUM_VAL", "CM_CER_VAL", "CM_FAB_VAL", "CM_CAP_VAL", "CM_REQ_VAL", "CM_PRX_REQV"}};

// One row of the components tab: its label, the column of the maker and model, and the column of
// the number.
struct TComponenteFrmGnv {
    const char* rotulo;
    const char* marca;
    const char* serie;
};
// montaDados makes one line of the grid for each entry, in this order. An entry added here gets
// its two boxes, and with them loading and saving, without further code.
const TComponenteFrmGnv kComponentesFrmGnv[] = {
    {"Mesclador", "CM_MES_GNV", "CM_NUM_MES"},           {"Emulador de Bico", "CM_EMU_BIC", "CM_NUM_BIC"},
    {"Emulador de Sonda", "CM_EMU_SON", "CM_NUM_SON"},   {"Reset. de Módulo", "CM_RES_MOD", "CM_NUM_RMOD"},
    {"Vari. de Avanço", "CM_VAL_AVA", "CM_NUM_AVA"},     {"Válv. de Cilindro", "CM_VALV_CIL", "CM_NUM_VCIL"},
    {"Válv. de Abast.", "CM_VAL_ABST", "CM_NUM_VABA"},   {"Sup. de Cilindro", "CM_SUP_CIL", "CM_NSUP_CIL"},
    {"Tubo de Pressão", "CM_TUB_PRE", "CM_NTUB_PRE"},    {"Cx. Comutadora", "CM_CXA_CMT", "CM_NCXA_CMT"},
    {"Ger. Eletrônico", "CM_GER_ELT", "CM_NGER_ELT"},    {"Elet. Gasolina", "CM_ELT_GAS", "CM_NELT_GAS"}};

QString colFrmGnv(const char* coluna)
{
    return QString::fromLatin1(coluna);
}

QString textoFrmGnv(const QVariant& v)
{
    // A null value becomes an empty text. A date is written with the pattern that leEditores
    // parses, so 5 March 2024 shows as 05/03/2024 and reads back unchanged; the two patterns must
    // stay equal.
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(s("dd/MM/yyyy"));
    return v.toString().trimmed();
}

QPushButton* botaoFrmGnv(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    // In a dialog Qt lets Enter click a focused autoDefault button. Here Enter means moving to the
    // next field, so the key has to get through to keyPressEvent.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmGNV::TFrmGNV(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_gnv(principal)
{
    setObjectName(s("FrmGNV"));
    setWindowTitle(s("GNV"));
    auto* lay = new QVBoxLayout(this);

    // The header: customer, vehicle and plate shown, the certificate number typed.
    auto* topo = new QGridLayout;
    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtVeiculo = CriaSomenteLeitura(this, "EdtVeiculo");
    EdtPlaca = CriaSomenteLeitura(this, "EdtPlaca");
    EdtNumGnv = texto(this, s("CM_NUM_GNV"));
    // Only the object name changes. The box stays in m_editores under CM_NUM_GNV, so it is loaded
    // and saved like the ones in the tabs.
    EdtNumGnv->setObjectName(s("EdtNumGnv"));
    ImgInfo = cria<QToolButton>(this, "ImgInfo");
    ImgInfo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    ImgInfo->setAutoRaise(true);
    topo->addWidget(new QLabel(s("Cliente"), this), 0, 0);
    topo->addWidget(new QLabel(s("Veículo"), this), 0, 1);
    topo->addWidget(new QLabel(s("Placa"), this), 0, 3);
    topo->addWidget(new QLabel(s("N° do Atestado"), this), 0, 4);
    topo->addWidget(EdtCliente, 1, 0);
    topo->addWidget(EdtVeiculo, 1, 1);
    topo->addWidget(ImgInfo, 1, 2);
    topo->addWidget(EdtPlaca, 1, 3);
    topo->addWidget(EdtNumGnv, 1, 4);
    topo->setColumnStretch(0, 3);
    topo->setColumnStretch(1, 2);
    lay->addLayout(topo);

    // Kind of job, inspection and homologation.
    auto* marcas = new QHBoxLayout;
    auto* gbTipo = new QGroupBox(this);
    auto* lTipo = new QHBoxLayout(gbTipo);
    ChkIns = cria<QCheckBox>(gbTipo, "ChkIns");
    ChkIns->setText(s("Instalação"));
    ChkSub = cria<QCheckBox>(gbTipo, "ChkSub");
    ChkSub->setText(s("Substituição"));
    ChkMan = cria<QCheckBox>(gbTipo, "ChkMan");
    ChkMan->setText(s("Manutenção"));
    for (QCheckBox* b : {ChkIns, ChkSub, ChkMan})
        lTipo->addWidget(b);
    auto* gbIns = new QGroupBox(this);
    auto* lIns = new QHBoxLayout(gbIns);
    RbIni = cria<QRadioButton>(gbIns, "RbIni");
    RbIni->setText(s("&Inspeção Inicial"));
    RbPer = cria<QRadioButton>(gbIns, "RbPer");
    RbPer->setText(s("Perió&dica"));
    lIns->addWidget(RbIni);
    lIns->addWidget(RbPer);
    auto* gbHom = new QGroupBox(this);
    auto* lHom = new QHBoxLayout(gbHom);
    RbHomo = cria<QRadioButton>(gbHom, "RbHomo");
    RbHomo->setText(s("&Homologado"));
    RbRestr = cria<QRadioButton>(gbHom, "RbRestr");
    RbRestr->setText(s("H&omologação com Restrição"));
    RbNhom = cria<QRadioButton>(gbHom, "RbNhom");
    RbNhom->setText(s("&Não Homologado"));
    for (QRadioButton* r : {RbHomo, RbRestr, RbNhom})
        lHom->addWidget(r);
    marcas->addWidget(gbTipo);
    marcas->addWidget(gbIns);
    marcas->addWidget(gbHom, 1);
    lay->addLayout(marcas);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(s("PgcGnv"));
    montaDados(abas);
    lay->addWidget(abas, 1);

    // The item-31 panel: a larger editor of the same column.
    PnlItem31 = cria<QFrame>(this, "PnlItem31");
    PnlItem31->setFrameShape(QFrame::StyledPanel);
    auto* l31 = new QVBoxLayout(PnlItem31);
    l31->addWidget(new QLabel(s("SERVIÇOS DE MANUTENÇÃO ( ITEM 31 )"), PnlItem31));
    MemItem31 = cria<QPlainTextEdit>(PnlItem31, "MemItem31");
    // Limited by the same column as the one-line box, because the text typed here is copied into
    // that box.
    LimitaPelaColuna(MemItem31, m_p.DBAUTO(), s("TAB_REL_GNV"), s("CM_REL_SVS"), 255);
    l31->addWidget(MemItem31);
    BtnFechaItem31 = botaoFrmGnv(PnlItem31, "BtnFechaItem31", s("Fechar"));
    l31->addWidget(BtnFechaItem31, 0, Qt::AlignRight);
    PnlItem31->hide();
    lay->addWidget(PnlItem31);

    // The prints.
    auto* imp = new QGridLayout;
    BtnRelMensal = botaoFrmGnv(this, "BtnRelMensal", s("&Relação Mensal"));
    BtnComprovante = botaoFrmGnv(this, "BtnComprovante", s("&Comprovante"));
    BtnRelTec = botaoFrmGnv(this, "BtnRelTec", s("Relatório &Técnico"));
    BtnAtestado = botaoFrmGnv(this, "BtnAtestado", s("&Atestado"));
    BtnRecebDoc = botaoFrmGnv(this, "BtnRecebDoc", s("Entrega e Receb. de Doc."));
    BtnCSVFrente = botaoFrmGnv(this, "BtnCSVFrente", s("CSV - Fr&ente"));
    BtnCSVVerso = botaoFrmGnv(this, "BtnCSVVerso", s("CSV - &Verso "));
    BtnListVerifc = botaoFrmGnv(this, "BtnListVerifc", s("&Lista de Verificação"));
    int col = 0;
    for (QPushButton* b : {BtnAtestado, BtnRelTec, BtnRecebDoc, BtnComprovante, BtnCSVFrente, BtnCSVVerso, BtnRelMensal, BtnListVerifc})
        imp->addWidget(b, 0, col++);
    lay->addLayout(imp);

    // The record's buttons.
    auto* bar = new QHBoxLayout;
    BtnPrimeiro = botaoFrmGnv(this, "BtnPrimeiro", s("Primeiro"));
    BtnUltimo = botaoFrmGnv(this, "BtnUltimo", s("Último"));
    BtnAnterior = botaoFrmGnv(this, "BtnAnterior", s("Anterior"));
    BtnProximo = botaoFrmGnv(this, "BtnProximo", s("Próximo"));
    BtnInsert = botaoFrmGnv(this, "BtnInsert", s("Novo"));
    BtnSalvar = botaoFrmGnv(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoFrmGnv(this, "BtnCancelar", s("Cancelar"));
    BtnAtualizar = botaoFrmGnv(this, "BtnAtualizar", s("Atualizar (Rede)"));
    ChkCliente = cria<QCheckBox>(this, "ChkCliente");
    ChkCliente->setText(s("Vi&sualizar somente do Cliente "));
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnInsert, BtnSalvar, BtnCancelar, BtnAtualizar})
        bar->addWidget(b);
    bar->addWidget(ChkCliente);
    bar->addStretch(1);
    lay->addLayout(bar);

    LigaTeclas(this, {{Qt::Key_F2, BtnPrimeiro},
                      {Qt::Key_F3, BtnUltimo},
                      {Qt::Key_F4, BtnAnterior},
                      {Qt::Key_F5, BtnProximo},
                      {Qt::Key_F6, BtnInsert},
                      {Qt::Key_F7, BtnSalvar},
                      {Qt::Key_F8, BtnCancelar},
                      {Qt::Key_F10, BtnAtualizar}});

    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmGNV::BtnPrimeiroClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmGNV::BtnUltimoClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmGNV::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmGNV::BtnProximoClick);
    connect(BtnInsert, &QPushButton::clicked, this, &TFrmGNV::BtnInsertClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmGNV::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmGNV::BtnCancelarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmGNV::BtnAtualizarClick);
    connect(ChkCliente, &QCheckBox::clicked, this, &TFrmGNV::ChkClienteClick);
    connect(BtnAtestado, &QPushButton::clicked, this, &TFrmGNV::BtnAtestadoClick);
    connect(BtnRelTec, &QPushButton::clicked, this, &TFrmGNV::BtnRelTecClick);
    connect(BtnRecebDoc, &QPushButton::clicked, this, &TFrmGNV::BtnRecebDocClick);
    connect(BtnComprovante, &QPushButton::clicked, this, &TFrmGNV::BtnComprovanteClick);
    connect(BtnCSVFrente, &QPushButton::clicked, this, &TFrmGNV::BtnCSVFrenteClick);
    connect(BtnCSVVerso, &QPushButton::clicked, this, &TFrmGNV::BtnCSVVersoClick);
    connect(BtnRelMensal, &QPushButton::clicked, this, &TFrmGNV::BtnRelMensalClick);
    connect(BtnListVerifc, &QPushButton::clicked, this, &TFrmGNV::BtnListVerifcClick);
    // The radios and check boxes use clicked and not toggled, so the setChecked calls in mostra do
    // not write back to the record being shown.
    connect(RbIni, &QRadioButton::clicked, this, [this] { radio("CM_INI_PER", "ini"); });
    connect(RbPer, &QRadioButton::clicked, this, [this] { radio("CM_INI_PER", "per"); });
    connect(RbHomo, &QRadioButton::clicked, this, [this] { radio("CM_RESTR_NHOM", "homo"); });
    connect(RbRestr, &QRadioButton::clicked, this, [this] { radio("CM_RESTR_NHOM", "restr"); });
    connect(RbNhom, &QRadioButton::clicked, this, [this] { radio("CM_RESTR_NHOM", "nhom"); });
    connect(ChkIns, &QCheckBox::clicked, this, [this] { tipo(ChkIns, "INS"); });
    connect(ChkSub, &QCheckBox::clicked, this, [this] { tipo(ChkSub, "SUB"); });
    connect(ChkMan, &QCheckBox::clicked, this, [this] { tipo(ChkMan, "MAN"); });
    connect(ImgInfo, &QToolButton::clicked, this, [this] {
        QToolTip::showText(ImgInfo->mapToGlobal(QPoint(0, ImgInfo->height())),
                           s("<b>INFORMAÇÃO : </b><br>Para atualizar o veículo conforme o cadastro,<br>sobre o campo: \"VEÍCULO\" aperte o botão "
                             "direito<br>do mouse e clique em atualizar."),
                           ImgInfo);
    });
    // "Atualizar veiculo": the vehicle box's own menu, not offered without a record.
    EdtVeiculo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EdtVeiculo, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_ficha.isEmpty())
            return;
        QMenu menu(this);
        QAction* a = menu.addAction(s("Atualizar veiculo"));
        if (menu.exec(EdtVeiculo->mapToGlobal(pos)) == a)
            AtualizaVeiculoClick();
    });
    connect(BtnFechaItem31, &QPushButton::clicked, PnlItem31, &QWidget::hide);
    connect(MemItem31, &QPlainTextEdit::textChanged, this, [this] {
        // mostra and eventFilter also fill this memo; without the test those fills would be taken
        // for typing.
        if (m_carregando)
            return;
        auto* caixa = qobject_cast<QLineEdit*>(m_editores.value(s("CM_REL_SVS")));
        if (caixa && caixa->text() != MemItem31->toPlainText()) {
            // leEditores reads the one-line box and not the memo, so the text must be passed on to
            // it. setText does not emit textEdited, which is why alterou is called by hand.
            caixa->setText(MemItem31->toPlainText());
            alterou();
        }
    });

    resize(1000, 700);
    iMaxCod = m_gnv.MaiorCodigo();
    // The window opens on the record with the highest code. With a code of zero it opens empty.
    AbreChave(iMaxCod);
}

QLineEdit* TFrmGNV::texto(QWidget* pai, const QString& sColuna, int iMax)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s("Edt_") + sColuna);
    // The width comes from the database column. iMax can narrow it but not widen it: a column of
    // 30 with iMax 10 accepts 10 characters, a column of 8 still accepts 8.
    LimitaPelaColuna(e, m_p.DBAUTO(), s("TAB_REL_GNV"), sColuna, 50);
    if (iMax > 0)
        e->setMaxLength(qMin(e->maxLength(), iMax));
    // textEdited comes from the user's typing and not from setText, so filling the box in mostra
    // does not begin an edit.
    connect(e, &QLineEdit::textEdited, this, [this] { alterou(); });
    e->installEventFilter(this);
    // The column is the key, so it may have one box only. A second box for the same column would
    // replace the first in the map, and the first would no longer be loaded or saved.
    m_editores.insert(sColuna, e);
    return e;
}

QLineEdit* TFrmGNV::data(QWidget* pai, const QString& sColuna)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s("Edt_") + sColuna);
    // Ten characters are just enough for dd/mm/aaaa. The box takes any text; whether it is a date
    // is checked in leEditores, when saving.
    e->setMaxLength(10);
    e->setPlaceholderText(s("dd/mm/aaaa"));
    connect(e, &QLineEdit::textEdited, this, [this] { alterou(); });
    e->installEventFilter(this);
    m_editores.insert(sColuna, e);
    m_datas << e;
    return e;
}

QComboBox* TFrmGNV::combustivel(QWidget* pai, const QString& sColuna, const QList<TGnv::TCombustivel>& lista)
{
    auto* cb = new QComboBox(pai);
    cb->setObjectName(s("Cbx_") + sColuna);
    // The blank entry must stay at index 0, since mostra falls back to that index for a value not
    // in the list.
    cb->addItem(QString(), QString());
    for (const TGnv::TCombustivel& f : lista)
        cb->addItem(f.sMostra, f.sGuarda);
    // A pick list: only a choice writes, so a value copied from the vehicle register that is not
    // listed stays in the record, shown blank.
    connect(cb, &QComboBox::activated, this, [this, cb, sColuna](int i) {
        if (m_carregando || m_ficha.isEmpty())
            return;
        alterou();
        // The choice goes straight into m_ficha, because leEditores skips the combo boxes.
        // Cancelling still undoes it, as AbreChave replaces the whole record.
        m_ficha.insert(sColuna, cb->itemData(i).toString());
    });
    cb->installEventFilter(this);
    m_editores.insert(sColuna, cb);
    return cb;
}

// Builds the four tabs. The boxes are made through texto, data and combustivel, which also enter
// them in m_editores; a box created in another way would be neither filled nor read. The loops use
// fixed counts that must match the tables they walk.
void TFrmGNV::montaDados(QTabWidget* abas)
{
    // Vehicle and documents.
    auto* pg = new QWidget(abas);
    auto* g = new QGridLayout(pg);
    const auto rotulo = [pg](const QString& t) { return new QLabel(t, pg); };
    g->addWidget(rotulo(s("Nº do Chassi")), 0, 0);
    g->addWidget(texto(pg, s("CM_CHA_VEC")), 1, 0, 1, 2);
    auto* gbComb = new QGroupBox(s("Combustível"), pg);
    auto* lComb = new QGridLayout(gbComb);
    lComb->addWidget(new QLabel(s("Original"), gbComb), 0, 0);
    lComb->addWidget(new QLabel(s("Atual"), gbComb), 0, 1);
    lComb->addWidget(combustivel(gbComb, s("CM_CMB_VEC"), TGnv::CombustiveisOriginais()), 1, 0);
    lComb->addWidget(combustivel(gbComb, s("CM_CMB_ATU"), TGnv::CombustiveisAtuais()), 1, 1);
    g->addWidget(gbComb, 0, 2, 2, 2);
    const char* const caracteristicas[][2] = {{"CM_ESP_TIP", "Espécie/Tipo"}, {"CM_LOT_VEC", "Lotação"}, {"CM_CMT_VEC", "CMT"},
                                              {"CM_PBT_VEC", "PBT"},          {"CM_TAR_GNV", "Tara"},    {"CM_POT_CIL", "Pot/Cil"}};
    for (int i = 0; i < 6; ++i)
        g->addWidget(rotulo(s(caracteristicas[i][1])), 2, i);
    for (int i = 0; i < 6; ++i)
        g->addWidget(texto(pg, colFrmGnv(caracteristicas[i][0])), 3, i);
    const char* const datas[][2] = {{"CM_INS_VEC", "Data de Inspeção"}, {"CM_EMI_CMP", "Data de Emissão"}, {"CM_VEN_CMP", "Data de Vencimento"}};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(rotulo(s(datas[i][1])), 4, i);
        g->addWidget(data(pg, colFrmGnv(datas[i][0])), 5, i);
    }
    g->addWidget(rotulo(s("Nº do CRI")), 4, 3);
    g->addWidget(texto(pg, s("CM_NUM_CMP")), 5, 3);
    g->addWidget(rotulo(s("Norma de Fabricação")), 4, 4, 1, 2);
    g->addWidget(texto(pg, s("CM_NOR_FAB")), 5, 4, 1, 2);
    g->addWidget(rotulo(s("Doc(s) de Referência - INMETRO")), 6, 0, 1, 3);
    g->addWidget(texto(pg, s("CM_DOC_REF")), 7, 0, 1, 3);
    g->addWidget(rotulo(s("Fiscal - Venda")), 6, 3);
    g->addWidget(texto(pg, s("CM_FIS_PRO")), 7, 3);
    g->addWidget(rotulo(s("Fiscal - Serviço")), 6, 4);
    g->addWidget(texto(pg, s("CM_FIS_SV")), 7, 4);
    g->setRowStretch(8, 1);
    abas->addTab(pg, s("Veículo"));

    // Cylinders and the reducer.
    pg = new QWidget(abas);
    g = new QGridLayout(pg);
    const char* const itens[] = {"", "Nº de Série", "Nº Identificação da Certificação", "Data Fabricação", "Capacidade Volumétrica",
                                 "Data Requalificação", "Data Próxima Requalificação"};
    auto* l0 = new QLabel(s("Fabricante / Modelo"), pg);
    l0->setWordWrap(true);
    g->addWidget(l0, 0, 1);
    // Starts at 1 because the first heading was placed above as l0. Item i goes to grid column i +
    // 1, since column 0 holds the row labels: "Nº de Série", item 1, stands in column 2.
    for (int i = 1; i < 7; ++i) {
        auto* l = new QLabel(s(itens[i]), pg);
        l->setWordWrap(true);
        g->addWidget(l, 0, i + 1);
    }
    for (int r = 0; r < 5; ++r) {
        g->addWidget(new QLabel(r < 4 ? s("Cilindro %1").arg(r + 1) : s("Válvula Redutora"), pg), r + 1, 0);
        for (int i = 0; i < 7; ++i) {
            const QString col = colFrmGnv(kCilindrosFrmGnv[r][i]);
            // EhData chooses the kind of box here and the way the text is parsed in leEditores, so
            // both follow the same rule. Row 0, item 0 is CM_CIL_GNV, placed in grid row 1, column
            // 1.
            g->addWidget(TGnv::EhData(col) ? static_cast<QWidget*>(data(pg, col)) : texto(pg, col), r + 1, i + 1);
        }
    }
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);
    g->setRowStretch(6, 1);
    abas->addTab(pg, s("Cilindros"));

    // The other components.
    pg = new QWidget(abas);
    g = new QGridLayout(pg);
    g->addWidget(new QLabel(s("Fabricante / Modelo"), pg), 0, 1);
    g->addWidget(new QLabel(s("Nº"), pg), 0, 2);
    int r = 1;
    for (const TComponenteFrmGnv& k : kComponentesFrmGnv) {
        g->addWidget(new QLabel(s(k.rotulo), pg), r, 0);
        g->addWidget(texto(pg, colFrmGnv(k.marca)), r, 1);
        // The component numbers are held to 10 characters, or fewer if the column is narrower.
        g->addWidget(texto(pg, colFrmGnv(k.serie), 10), r, 2);
        ++r;
    }
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r, 1);
    abas->addTab(pg, s("Componentes"));

    // Technical opinion, requester and the item-31 services.
    pg = new QWidget(abas);
    g = new QGridLayout(pg);
    g->addWidget(new QLabel(s("Parecer Técnico"), pg), 0, 0);
    g->addWidget(texto(pg, s("CM_PAR_TEC")), 1, 0);
    g->addWidget(new QLabel(s("Solicitante"), pg), 2, 0);
    g->addWidget(texto(pg, s("CM_SOL_GNV")), 3, 0);
    g->addWidget(new QLabel(s("Relação de Serviços - Item 31"), pg), 4, 0);
    g->addWidget(texto(pg, s("CM_REL_SVS")), 5, 0);
    g->setRowStretch(6, 1);
    abas->addTab(pg, s("Parecer"));
}

// ---- showing ---------------------------------------------------------------------------------

void TFrmGNV::AbreChave(int iCodGnv)
{
    // A code of zero or less gives an empty record without a read. A failed read also ends empty,
    // so the previous record is not left on the screen under the wrong code.
    try {
        m_ficha = iCodGnv > 0 ? m_gnv.Le(iCodGnv) : TFichaGnv();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_ficha.clear();
    }
    // Whatever was being edited or inserted is dropped here, so callers must have saved it or
    // asked about it before.
    m_estado = TEstado::Navegando;
    // All four are turned on at each opening. A caller that knows it reached an end has to disable
    // its buttons after AbreChave, not before.
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo})
        b->setEnabled(true);
    mostra();
}

void TFrmGNV::mostra()
{
    // Tells the handler of MemItem31 that the text set below comes from the record. Without it the
    // fill could reach alterou and turn browsing into editing.
    m_carregando = true;
    EdtCliente->setText(textoFrmGnv(m_ficha.value(s("CM_NOM_CLI"))).toUpper());
    EdtVeiculo->setText(textoFrmGnv(m_ficha.value(s("CM_VEC"))).toUpper());
    EdtPlaca->setText(textoFrmGnv(m_ficha.value(s("CM_PLC_VEC"))).toUpper());
    for (auto i = m_editores.constBegin(); i != m_editores.constEnd(); ++i) {
        const QVariant v = m_ficha.value(i.key());
        if (auto* e = qobject_cast<QLineEdit*>(i.value()))
            e->setText(textoFrmGnv(v));
        else if (auto* cb = qobject_cast<QComboBox*>(i.value())) {
            // findData gives -1 for a value not listed, which selects the blank entry.
            // setCurrentIndex does not emit activated, so the unlisted value stays in m_ficha and
            // is saved back as it was.
            const int k = cb->findData(textoFrmGnv(v));
            cb->setCurrentIndex(k < 0 ? 0 : k);
        }
    }
    MemItem31->setPlainText(textoFrmGnv(m_ficha.value(s("CM_REL_SVS"))));
    // The radios show the record; an unknown homologation leaves them as they were.
    const QString ini = textoFrmGnv(m_ficha.value(s("CM_INI_PER")));
    (ini == s("ini") ? RbIni : RbPer)->setChecked(true);
    const QString hom = textoFrmGnv(m_ficha.value(s("CM_RESTR_NHOM")));
    if (hom == s("homo"))
        RbHomo->setChecked(true);
    else if (hom == s("restr"))
        RbRestr->setChecked(true);
    else if (hom == s("nhom"))
        RbNhom->setChecked(true);
    // Any other value, such as the "NA" written by tipo, leaves the three boxes unchecked.
    const QString tip = textoFrmGnv(m_ficha.value(s("CM_TIP_ATES")));
    ChkIns->setChecked(tip == s("INS"));
    ChkSub->setChecked(tip == s("SUB"));
    ChkMan->setChecked(tip == s("MAN"));
    m_carregando = false;
    botoes();
}

void TFrmGNV::botoes()
{
    // While editing or inserting, the four scroll buttons are off. On the return to browsing they
    // are turned on only if all four are off: at the first record Primeiro and Anterior are off
    // but Próximo is on, and that state must be kept.
    const bool nav = m_estado == TEstado::Navegando;
    if (!nav)
        for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo})
            b->setEnabled(false);
    else if (!BtnPrimeiro->isEnabled() && !BtnUltimo->isEnabled() && !BtnAnterior->isEnabled() && !BtnProximo->isEnabled())
        for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo})
            b->setEnabled(true);
    BtnInsert->setEnabled(nav);
    BtnAtualizar->setEnabled(nav);
    BtnSalvar->setEnabled(!nav);
    BtnCancelar->setEnabled(!nav);
}

void TFrmGNV::alterou()
{
    // Without a record typing begins no edit, so there is nothing to save. An insertion stays an
    // insertion, because Salva must still be told that the record is new.
    if (m_carregando || m_ficha.isEmpty() || m_estado != TEstado::Navegando)
        return;
    m_estado = TEstado::Editando;
    botoes();
}

void TFrmGNV::radio(const char* coluna, const char* valor)
{
    // Not bound to the record: a click while browsing writes nothing, and the next scroll shows
    // the record again.
    if (m_estado != TEstado::Navegando)
        m_ficha.insert(colFrmGnv(coluna), colFrmGnv(valor));
}

// Makes the three check boxes act as one choice that may also be empty. With "INS" stored, a click
// on ChkSub writes "SUB" and unchecks ChkIns; a second click on ChkSub writes "NA" and leaves the
// three unchecked.
void TFrmGNV::tipo(QCheckBox* caixa, const char* valor)
{
    if (m_ficha.isEmpty()) {
        // Qt has already toggled the box when the click arrives, so showing the empty record again
        // takes the mark off.
        mostra();
        return;
    }
    alterou();
    m_ficha.insert(s("CM_TIP_ATES"), caixa->isChecked() ? colFrmGnv(valor) : s("NA"));
    const QString tip = textoFrmGnv(m_ficha.value(s("CM_TIP_ATES")));
    ChkIns->setChecked(tip == s("INS"));
    ChkSub->setChecked(tip == s("SUB"));
    ChkMan->setChecked(tip == s("MAN"));
}

bool TFrmGNV::leEditores()
{
    // Works on a copy, so an invalid date halfway through leaves m_ficha untouched. The boxes keep
    // their text and the user can correct it.
    TFichaGnv f = m_ficha;
    for (auto i = m_editores.constBegin(); i != m_editores.constEnd(); ++i) {
        auto* e = qobject_cast<QLineEdit*>(i.value());
        if (!e)
            continue;
        const QString t = e->text().trimmed();
        if (TGnv::EhData(i.key())) {
            if (t.isEmpty()) {
                // An empty date is stored as a null of type QDate, which keeps the column's type
                // and shows as blank again.
                f.insert(i.key(), QVariant(QMetaType(QMetaType::QDate)));
                continue;
            }
            // A text that is no real day, such as 31/02/2024, gives an invalid date. It stops the
            // save with a notice naming the field and puts the focus there.
            const QDate d = QDate::fromString(t, s("dd/MM/yyyy"));
            if (!d.isValid()) {
                m_p.Mensagens().Aviso(s("Data inválida em \"%1\": %2").arg(TGnv::Rotulo(i.key()), t), kAviso);
                e->setFocus();
                return false;
            }
            f.insert(i.key(), d);
        } else {
            f.insert(i.key(), e->text());
        }
    }
    m_ficha = f;
    return true;
}

// ---- the record's buttons ------------------------------------------------------------------

bool TFrmGNV::salva()
{
    // Nothing pending counts as success, so a caller can go on without testing the state itself.
    if (m_estado == TEstado::Navegando)
        return true;
    if (!leEditores())
        return false;
    // A refusal leaves m_estado as it was, so the window is still editing or inserting and the
    // save can be tried again.
    if (!m_gnv.Salva(m_ficha, m_estado == TEstado::Inserindo))
        return false;
    const int chave = CodigoMostrado();
    // The customer's list must hold the saved code, since the scroll buttons look the shown record
    // up in it. It is added once and the list sorted again, because a neighbour is found by
    // position: 5 added to 3 and 9 becomes 3, 5, 9.
    if (bCliente && !m_doCliente.contains(chave)) {
        m_doCliente << chave;
        std::sort(m_doCliente.begin(), m_doCliente.end());
    }
    iMaxCod = qMax(iMaxCod, chave);
    // Reads the record back from the database and returns to browsing, so the screen shows what
    // was stored.
    AbreChave(chave);
    return true;
}

void TFrmGNV::cancela()
{
    // An edited record is read again by its code. An insertion has no stored row to return to, so
    // the record of iMaxCod is opened instead.
    const int chave = m_estado == TEstado::Inserindo ? 0 : CodigoMostrado();
    AbreChave(chave > 0 ? chave : iMaxCod);
}

void TFrmGNV::BtnSalvarClick()
{
    salva();
}

void TFrmGNV::BtnCancelarClick()
{
    if (m_estado != TEstado::Navegando)
        cancela();
}

bool TFrmGNV::confirmaPendente()
{
    // Returns true when the caller may go on, and the window is then browsing. False comes only
    // from a refused save. Answering no to an insertion opens another record, so callers must read
    // CodigoMostrado after this call.
    if (m_estado == TEstado::Navegando)
        return true;
    if (m_p.Mensagens().Pergunta(s("Os dados da Instalação foram alterados. Deseja salvá-los?"), kPergunta))
        return salva();
    cancela();
    return true;
}

void TFrmGNV::closeEvent(QCloseEvent* e)
{
    if (!confirmaPendente()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmGNV::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (PnlItem31->isVisible())
            PnlItem31->hide();
        else
            close();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Enter moves on, with the jumps the form asks for.
        static const QHash<QString, QString> saltos = {
            {s("CM_CMB_ATU"), s("CM_CIL_GNV")},  {s("CM_PRX_REQV"), s("CM_MES_GNV")}, {s("CM_NTUB_PRE"), s("CM_PAR_TEC")},
            {s("CM_NCXA_CMT"), s("CM_PAR_TEC")}, {s("CM_NGER_ELT"), s("CM_PAR_TEC")}, {s("CM_NELT_GAS"), s("CM_PAR_TEC")}};
        QWidget* atual = focusWidget();
        // A widget that is not an editor, or a column without a jump, gives an empty name. No box
        // is registered under that name, so destino is null and the focus moves to the next
        // widget.
        const QString col = m_editores.key(atual);
        if (QWidget* destino = m_editores.value(saltos.value(col))) {
            // Brings the target's tab to the front first, as a box on a hidden page cannot take
            // the focus. Qt keeps the pages in a stacked widget inside the QTabWidget, hence the
            // two parents up from w. Enter on CM_PRX_REQV, in "Cilindros", opens "Componentes" and
            // goes to CM_MES_GNV.
            for (QWidget* w = destino->parentWidget(); w; w = w->parentWidget())
                if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                    if (abas->indexOf(w) >= 0)
                        abas->setCurrentWidget(w);
            destino->setFocus();
        } else {
            focusNextChild();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmGNV::eventFilter(QObject* o, QEvent* e)
{
    // Entering "Relação de Serviços - Item 31" opens its larger editor.
    if (e->type() == QEvent::FocusIn && o == m_editores.value(s("CM_REL_SVS"))) {
        // Copies the box's current text, which may be typed and not yet saved, and not the value
        // in m_ficha. The flag keeps this copy from beginning an edit.
        m_carregando = true;
        MemItem31->setPlainText(static_cast<QLineEdit*>(o)->text());
        m_carregando = false;
        PnlItem31->show();
        MemItem31->setFocus();
        // The event is not consumed, so the box still handles its own focus change.
        return false;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmGNV::BtnPrimeiroClick()
{
    if (bCliente) {
        // An empty list opens the empty record, as code 0 reads nothing.
        AbreChave(m_doCliente.isEmpty() ? 0 : m_doCliente.first());
    } else {
        AbreChave(m_gnv.MenorCodigo());
    }
    // Must come after AbreChave, which turns the four buttons on.
    BtnPrimeiro->setEnabled(false);
    BtnAnterior->setEnabled(false);
}

void TFrmGNV::BtnUltimoClick()
{
    // Read again at each use, because records may have been added since the window opened. cancela
    // relies on the same value.
    iMaxCod = m_gnv.MaiorCodigo();
    AbreChave(bCliente ? (m_doCliente.isEmpty() ? 0 : m_doCliente.last()) : iMaxCod);
    BtnProximo->setEnabled(false);
    BtnUltimo->setEnabled(false);
}

void TFrmGNV::BtnAnteriorClick()
{
    const int k = CodigoMostrado();
    int alvo = 0;
    bool primeiro = false;
    if (bCliente) {
        const int i = m_doCliente.indexOf(k);
        // With the codes 3, 7 and 9, going back from 9 opens 7 and leaves the buttons on; from 7
        // it opens 3 and primeiro is true. A shown code that is not in the list has index -1:
        // nothing is opened and the position is taken as the first.
        alvo = i > 0 ? m_doCliente.at(i - 1) : 0;
        primeiro = i <= 1;
    } else {
        alvo = k > 0 ? m_gnv.Vizinho(k, false) : 0;
        // Looks one record further back, so the buttons go off on arriving at the first record and
        // not one click later.
        primeiro = alvo <= 0 || m_gnv.Vizinho(alvo, false) <= 0;
    }
    if (alvo > 0)
        AbreChave(alvo);
    // If there was no target AbreChave did not run, so the buttons of the other direction are
    // turned on here as well.
    if (primeiro) {
        BtnAnterior->setEnabled(false);
        BtnPrimeiro->setEnabled(false);
        BtnProximo->setEnabled(true);
        BtnUltimo->setEnabled(true);
    }
}

void TFrmGNV::BtnProximoClick()
{
    // Refreshed first, since ultimo is decided by comparing the target with it.
    iMaxCod = m_gnv.MaiorCodigo();
    const int k = CodigoMostrado();
    int alvo = 0;
    bool ultimo = false;
    if (bCliente) {
        const int i = m_doCliente.indexOf(k);
        // With the codes 3, 7 and 9, going on from 3 opens 7, and as 0 + 2 is below 3 the buttons
        // stay on. From 7 it opens 9, and 1 + 2 reaches the size, so the end is marked.
        alvo = i >= 0 && i + 1 < m_doCliente.size() ? m_doCliente.at(i + 1) : 0;
        ultimo = i < 0 || i + 2 >= m_doCliente.size();
    } else {
        alvo = m_gnv.Vizinho(k, true);
        ultimo = alvo <= 0 || alvo >= iMaxCod;
    }
    if (alvo > 0)
        AbreChave(alvo);
    if (ultimo) {
        BtnProximo->setEnabled(false);
        BtnUltimo->setEnabled(false);
        BtnPrimeiro->setEnabled(true);
        BtnAnterior->setEnabled(true);
    }
}

void TFrmGNV::BtnAtualizarClick()
{
    // Reads the same code again. It is limited to browsing because the reading would throw unsaved
    // changes away.
    if (m_estado == TEstado::Navegando)
        AbreChave(CodigoMostrado());
}

void TFrmGNV::ChkClienteClick()
{
    if (!confirmaPendente()) {
        // The box was toggled before this slot ran, so a refused save has to put it back in line
        // with bCliente.
        ChkCliente->setChecked(bCliente);
        return;
    }
    // Taken after the pending changes are settled, because a save or a cancel may have changed the
    // record shown.
    const int k = CodigoMostrado();
    bCliente = ChkCliente->isChecked();
    if (bCliente) {
        try {
            // The customer is the one of the record on the screen. Turning the filter on opens the
            // first code of the list, which may differ from the record shown; turning it off stays
            // on the record then on the screen.
            m_doCliente = m_gnv.DoCliente(m_ficha.value(s("CM_COD_CLI")).toInt());
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
            m_doCliente.clear();
        }
        AbreChave(m_doCliente.isEmpty() ? 0 : m_doCliente.first());
    } else {
        m_doCliente.clear();
        AbreChave(k);
    }
}

// Opens the customer picker and returns its choice, or nothing if the window could not be created
// or was not accepted. The choice may still lack a customer or a vehicle; InsereNovo leaves that
// to the result of TGnv::Novo.
std::optional<TClienteEscolhido> TFrmGNV::seleciona(int iCodCli)
{
    const auto d = Janelas::CriaModal(s("TFrmSelecionaCli"), m_p, this, {{"iCodCliPos", iCodCli}});
    if (!d)
        return std::nullopt;
    if (auto* acao = d->findChild<QPushButton*>(s("BitBtn1")))
        acao->setText(s("Fazer GNV"));
    if (d->exec() != QDialog::Accepted)
        return std::nullopt;
    return d->property(Janelas::kPropriedadeEscolha).value<TClienteEscolhido>();
}

bool TFrmGNV::InsereNovo(int iCodCli, int iCodCtr)
{
    // Pending changes are not asked about here: the insertion is refused and they stay untouched.
    if (m_estado != TEstado::Navegando)
        return false;
    TFichaGnv f;
    TGnv::TNovo r = TGnv::TNovo::SemCliente;
    try {
        // The new record is prepared in f, so any result other than Criado leaves the one on the
        // screen as it was.
        r = m_gnv.Novo(iCodCli, iCodCtr, f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    if (r == TGnv::TNovo::SemVeiculo) {
        // Without a vehicle the focus goes to the search box of the parent window, if there is a
        // parent and it has a box by that name.
        if (QWidget* busca = window()->parentWidget() ? window()->parentWidget()->window()->findChild<QWidget*>(s("Edtpesquisa")) : nullptr)
            busca->setFocus();
    }
    if (r != TGnv::TNovo::Criado)
        return false;
    m_ficha = f;
    // Set before mostra, because mostra ends in botoes, which enables Salvar and Cancelar by this
    // state. It also tells salva to store the record as a new one.
    m_estado = TEstado::Inserindo;
    mostra();
    EdtNumGnv->setFocus();
    return true;
}

void TFrmGNV::BtnInsertClick()
{
    if (m_estado != TEstado::Navegando)
        return;
    const int ctr = m_ficha.value(s("CM_COD_CTR_VEC")).toInt();
    // With no record, or one without a vehicle, there is nobody to propose, so the picker opens at
    // once.
    if (m_ficha.isEmpty() || ctr <= 0) {
        if (const auto c = seleciona(0))
            InsereNovo(c->iCodCli, c->iCodCtr);
        return;
    }
    const int cli = m_ficha.value(s("CM_COD_CLI")).toInt();
    if (m_p.Mensagens().Pergunta(s("Deseja fazer uma nova ficha GNV para este cliente?"), kPergunta)) {
        // A customer with exactly one vehicle needs no picker, and the vehicle of the shown record
        // is used. With any other number the picker opens with this customer's code as its
        // starting point.
        if (m_gnv.VeiculosDoCliente(cli) == 1) {
            InsereNovo(cli, ctr);
        } else if (const auto c = seleciona(cli)) {
            InsereNovo(c->iCodCli, c->iCodCtr);
        }
        return;
    }
    // Answering no does not give up the new record: the picker opens without a customer, and only
    // cancelling it ends the insertion.
    if (const auto c = seleciona(0))
        InsereNovo(c->iCodCli, c->iCodCtr);
}

void TFrmGNV::AtualizaVeiculoClick()
{
    if (m_ficha.isEmpty() || m_ficha.value(s("CM_COD_CTR_VEC")).toInt() <= 0)
        return;
    if (m_estado != TEstado::Navegando && !confirmaPendente())
        return;
    if (m_estado == TEstado::Inserindo)
        return; // a record not stored yet has no row to update
    // The record is read again after the update, so the boxes show the vehicle's new data.
    if (m_gnv.AtualizaVeiculo(m_ficha))
        AbreChave(CodigoMostrado());
}

// ---- prints ----------------------------------------------------------------------------------

bool TFrmGNV::podeImprimir(const QString& sAviso)
{
    // The prints are given at most the record's code, so changes still in the boxes have to be
    // settled before. With a text in sAviso they are refused while pending; with an empty one the
    // user is asked whether to save them.
    if (!sAviso.isEmpty() && m_estado != TEstado::Navegando) {
        m_p.Mensagens().Informacao(sAviso, kAviso);
        return false;
    }
    return confirmaPendente();
}

namespace {
void mostraImpGnv(TDMPrincipal& p, TImpGnv& imp, QWidget* pai)
{
    // A print that returns false without an error text ends silently.
    if (!imp.Imprimir(pai) && !imp.Erro().isEmpty())
        p.Mensagens().Erro(imp.Erro());
}
} // namespace

void TFrmGNV::BtnAtestadoClick()
{
    // The test order matters: podeImprimir may save or cancel and so change the record, and the
    // code is read after it. Without a stored record nothing is printed.
    if (!podeImprimir(s("Salve ou cancele as alterações antes de imprimir o Atestado")) || CodigoMostrado() <= 0)
        return;
    TFrmimpanexob2 imp(m_p, CodigoMostrado());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnRelTecClick()
{
    // Unlike the Atestado, this print offers to save the pending changes instead of refusing.
    if (!podeImprimir(QString()) || CodigoMostrado() <= 0)
        return;
    TfrmimpRelatTtec imp(m_p, CodigoMostrado());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnRecebDocClick()
{
    if (!podeImprimir(QString()) || CodigoMostrado() <= 0)
        return;
    TFrmimpRecebDoc imp(m_p, CodigoMostrado());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnComprovanteClick()
{
    if (!podeImprimir(QString()) || CodigoMostrado() <= 0)
        return;
    TfrmImpcomprov imp(m_p, CodigoMostrado());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnCSVFrenteClick()
{
    if (!podeImprimir(QString()) || CodigoMostrado() <= 0)
        return;
    TFrmImpCSVfrente imp(m_p, CodigoMostrado());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnCSVVersoClick()
{
    // This side takes no record code, so it can be printed even when the window shows no record.
    if (!podeImprimir(QString()))
        return;
    TFrmImpCSVverso imp(m_p);
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnRelMensalClick()
{
    if (!podeImprimir(s("Salve ou cancele as alterações antes de imprimir a relação")))
        return;
    TFrmEscPeriodoGNV periodo(m_p, this);
    // The period window is accepted only with its dates in order, so De is not after Ate when the
    // list is made. Leaving it in another way prints nothing.
    if (periodo.exec() != QDialog::Accepted)
        return;
    TFrmImpRelMesVec imp(m_p, periodo.De(), periodo.Ate());
    mostraImpGnv(m_p, imp, this);
}

void TFrmGNV::BtnListVerifcClick()
{
    if (!podeImprimir(QString()) || CodigoMostrado() <= 0)
        return;
    if (m_estado != TEstado::Navegando)
        return;
    TFrmListVerifc lista(m_p, this);
    // The checklist is told its record through the property, which has to be set before exec, as
    // that call returns only once the window is closed.
    lista.setProperty("iCodGnv", CodigoMostrado());
    lista.exec();
}
