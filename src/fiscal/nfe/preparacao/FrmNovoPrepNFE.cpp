#include "fiscal/nfe/preparacao/NotaTransmissaoNFe.h"
#include "core/StatusLoteNFe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "ui/Editores.h"
#include "taxes/TributosIcms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmNovoPrepNFE);

TFrmNovoPrepNFE::TFrmNovoPrepNFE(TDMPrincipal& principal, QWidget* parent)
    : TFrmBasePrepNFe(principal, s("NF-e"), parent)
{
    setObjectName(s("FrmNovoPrepNFE"));
    setWindowTitle(s("EMISSÃO DE NF-e"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    montaPaginas();
    PageControl->setCurrentWidget(TabProdutos);
    resize(1010, 720);
    m_p.LigaStorage(this, {{s("chkPreVisu"), s("tcheckbox"), s("Checked")}});
    m_p.LigaPrevineFormHide(this);

    // The company and the fiscal files first: without them no NF-e can be made, and the opener
    // closes the window at once.
    if (!m_prep->EmpresaPronta()) {
        bProblemaIni = true;
    } else if (PastaSchemas(m_p.Mensagens())) {
        bProblemaIni = true;
        m_p.Mensagens().Aviso(s("Alguns arquivos necessários para emissão da NF-e não foram localizados e/ou não foi possível "
                                "fazer o download desses arquivos. Tente novamente."),
                              s("AVISO"));
    } else {
        CarregaModuloNFE();
    }
}

TFrmNovoPrepNFE::~TFrmNovoPrepNFE()
{
    // A window ended while shown hides here, as a close would: the line field that loses the focus
    // confirms into the document, which must still be there (QDialog's end hides it only after
    // the document is gone).
    hide();
    liberaModulo();
}

void TFrmNovoPrepNFE::soltaTransmissao()
{
    m_transmissao.reset();
}

bool TFrmNovoPrepNFE::gravaDocumento()
{
    if (!gravaListas() || !m_prep->GravaCabecalho())
        return false;
    gravaLinhas();
    return true;
}

void TFrmNovoPrepNFE::mostraRelido()
{
    MostraDocumento();
    abreListas();
}

void TFrmNovoPrepNFE::CarregaModuloNFE()
{
    m_prep->CarregaEmpresa();
    // The quick fill offers the codes of the company's regime only (the MEI's are the Simples').
    const bool bSimples = m_prep->iRegTriEmpresa == 1 || m_prep->iRegTriEmpresa == 4;
    GrpCSTNormal->setVisible(!bSimples);
    GrpCSOSNSimples->setVisible(bSimples);

    // A fresh module with the settings as they are now.
    liberaModulo();
    m_modulo = &CriaModuloNFE(m_p, m_p.Mensagens());
    try {
        if (m_modulo->CarregarConfiguracoes() && m_p.bConsultaStatus && !m_p.bNaoVerificaStatus)
            m_modulo->StatusSefaz();
    } catch (const std::exception& e) {
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
    }
}

TTransmissaoNFe& TFrmNovoPrepNFE::Transmissao()
{
    // Another window may have freed or replaced the process's module since this one made it: the
    // command then works with a fresh one, never with the one that is gone.
    if (!m_modulo || FrmNovoModuloNFE != m_modulo) {
        m_transmissao.reset();
        m_modulo = nullptr;
        CarregaModuloNFE();
    }
    if (!m_transmissao) {
        m_transmissao = std::make_unique<TTransmissaoNFe>(*m_prep, *m_modulo);
        m_transmissao->Nota = [this](const QString& sTexto, int iMs, bool bCancelavel) {
            return notaTransmissao(sTexto, iMs, bCancelavel);
        };
        m_transmissao->FechaNota = [this] { fechaNotaTransmissao(); };
        m_transmissao->Recarrega = [this] { MostraDocumento(); };
        // The pre-validation's findings in the grid, as "Pré-Validar" shows them.
        m_transmissao->PreValida = [this] {
            TValidacaoNFe validacao(*m_prep);
            const bool bValida = validacao.ValidaNFE(m_modulo);
            mostraValidacao(validacao.Linhas());
            return bValida;
        };
    }
    return *m_transmissao;
}

bool TFrmNovoPrepNFE::PedeSenha()
{
    const TSenhaInt senha(m_p);
    return m_p.Mensagens().SenhaInt(m_p, senha);
}

void TFrmNovoPrepNFE::NovoImprimeDanfe()
{
    try {
        Transmissao().NovoImprimeDanfe();
    } catch (const std::exception& e) {
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
    }
}

void TFrmNovoPrepNFE::BtnTransmitirClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    colheCampos();
    Transmissao().Transmitir(haAlteracoes());
    fechaNotaTransmissao();
    recarrega();
    MostraProximoNumero();
}

void TFrmNovoPrepNFE::btnPoremailClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    colheCampos();
    // The party's register is edited in its own window, which is closed by now.
    Transmissao().EnviaPorEmail(haAlteracoes(), false);
    fechaNotaTransmissao();
}

void TFrmNovoPrepNFE::BtnConvProducaoClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    Transmissao().ConverteProducao();
    recarrega();
    MostraProximoNumero();
}

void TFrmNovoPrepNFE::AbreDocumento(int iCodDanfe)
{
    m_prep->Abre(iCodDanfe);
    CarregaQrys();
}

void TFrmNovoPrepNFE::CarregaQrys()
{
    carregaSituacoes();
    MostraDocumento();
    abreListas();
}

void TFrmNovoPrepNFE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrou)
        return;
    m_bMostrou = true;
    // Its creation told why no NF-e can be made now: an opener that shows it anyway gets it back
    // closed.
    if (bProblemaIni) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // The skip of the service status an NFC-e window (or the list that opened this one) left
    // served this window's load: the next windows ask again.
    m_p.bNaoVerificaStatus = false;
    carregaSituacoes();
    EdtCFOPTodos->setFocus();
    m_p.Maximiza(this);
    if (!m_prep->Documento().Produtos().empty())
        GridProdDanfe->selectRow(0);
    TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const QString sStatus = m_prep->StatusLote();
    // A document not yet sent follows its lines when its totals are automatic.
    if (m_prep->Documento().CodDanfe() > 0 && (sStatus.isEmpty() || sStatus == Codigo(TStatusLoteNFe::Preparada))
        && cab.Texto(s("CM_CALC_PADRAO")).trimmed() == s("S")) {
        try {
            TUnitOfWork uow(m_prep->Db());
            m_prep->Totais().CalcTotaisNFE();
            uow.Confirma();
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Aviso(s("Não foi possível calcular os totais da NF-e.\n") + erro.Mensagem(), kAviso);
            recarrega();
        }
        mostraTotais();
    }
    MostraProximoNumero();
}

void TFrmNovoPrepNFE::MostraDocumento()
{
    m_bMostrando = true;
    for (const TCampoCabecalho& c : std::as_const(m_campos))
        c.mostra();
    mostraParte();
    mostraLocais();
    mostraTotais();
    atualizaGrade(false, 0);
    atualizaGrade(true, 0);
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    // Only a test document may be turned into a production one, and only where production is set.
    BtnConverterProducao->setEnabled(cab.Inteiro(s("CM_TIP_AMB")) == 2
                                     && AmbienteConfigNFe(m_prep->Db()) == s("1"));
    const int iTransp = cab.Inteiro(s("CM_COD_TRANSP"));
    QString sTransp = s("Não Selecionada");
    if (iTransp >= 1) {
        try {
            sTransp = Sql::Primeiro(m_prep->Db(), s("SELECT CM_RAZ_SOC FROM TAB_CAD_TRANSP WHERE CM_COD_TRANSP = ?"), {iTransp})
                          .toString();
        } catch (const TErroBanco&) {
        }
    }
    LblTransp->setText(sTransp);
    m_bMostrando = false;
    AtualizaSalvar();
}

void TFrmNovoPrepNFE::mostraParte()
{
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const QSqlDatabase db = m_prep->Db();
    GrpCliente->setVisible(false);
    GrpFornecedor->setVisible(false);
    GrpSeguradora->setVisible(false);
    // A CPF or CNPJ shown with the mask of the party's kind, when its kind is known.
    const auto documento = [](QLineEdit* e, const QString& sPessoa, const QString& sDoc) {
        e->setInputMask(QString());
        const QString sDigitos = TDMPrincipal::LimpaString(sDoc).trimmed();
        if (sPessoa.isEmpty()) {
            e->setText(sDoc);
            return;
        }
        e->setInputMask(sPessoa == s("F") ? s("999.999.999-99;_") : Texto::MascaraCnpj());
        e->setText(sDigitos);
    };
    const auto pessoa = [](const QString& sPessoa) { return sPessoa == s("F") ? s("Física") : s("Jurídica"); };
    const auto texto = [](const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };

    if (cab.Inteiro(s("CM_COD_CLI")) > 0) {
        m_prep->iCodCli = cab.Inteiro(s("CM_COD_CLI"));
        const QVariantMap r = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {m_prep->iCodCli});
        GrpCliente->setVisible(true);
        const QString sPes = texto(r, "CM_PES_SOA");
        EdtCliRazao->setText(texto(r, "CM_RAZ_SOC"));
        documento(EdtCliDoc, sPes, texto(r, "CM_CNPJ_CLI"));
        EdtCliIE->setText(texto(r, "CM_IE_CLI"));
        EdtCliPessoa->setText(pessoa(sPes));
        EdtCliIndIE->setText(TPrepNFe::DevolveIndIE(r.value(s("CM_IND_IE")).toInt()));
        const QString sTipo = texto(r, "CM_TIP_CLI");
        EdtCliTipo->setText(sTipo == s("L")   ? s("Produtor rural")
                            : sTipo == s("F") ? s("Pessoa física")
                            : sTipo == s("R") ? s("Revendedor")
                            : sTipo == s("S") ? s("ICMS solidário sem IPI na base")
                            : sTipo == s("X") ? s("Exportação")
                            : sTipo == s("N") ? s("Nenhum")
                                              : QString());
        EdtCliEndereco->setText(QStringList{texto(r, "CM_END_CLI"), texto(r, "CM_NUM_END"), texto(r, "CM_BAI_CLI")}.join(s(", ")));
        EdtCliCidade->setText(texto(r, "CM_CID_CLI"));
        EdtCliUF->setText(texto(r, "CM_UF_CLI"));
        lblIsento->setVisible(texto(r, "CM_ISE_NTO") == s("S"));
        m_prep->sUFDestinatario = texto(r, "CM_UF_CLI");
    }
    if (cab.Inteiro(s("CM_COD_FOR")) > 0) {
        m_prep->iCodFor = cab.Inteiro(s("CM_COD_FOR"));
        const QVariantMap r = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {m_prep->iCodFor});
        GrpCliente->setVisible(false);
        GrpFornecedor->setVisible(true);
        const QString sPes = texto(r, "CM_PES_SOA");
        EdtForRazao->setText(texto(r, "CM_RAZ_SOC"));
        documento(EdtForDoc, sPes, texto(r, "CM_CNPJ_FOR"));
        EdtForIE->setText(texto(r, "CM_IE_FOR"));
        EdtForPessoa->setText(pessoa(sPes));
        EdtForIndIE->setText(TPrepNFe::DevolveIndIE(r.value(s("CM_IND_IE")).toInt()));
        EdtForUF->setText(texto(r, "CM_UF_FOR"));
        m_prep->sUFDestinatario = texto(r, "CM_UF_FOR");
    }
    if (cab.Inteiro(s("CM_COD_SEG")) > 0) {
        m_prep->iCodSeg = cab.Inteiro(s("CM_COD_SEG"));
        const QVariantMap r = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {m_prep->iCodSeg});
        GrpCliente->setVisible(false);
        GrpFornecedor->setVisible(false);
        GrpSeguradora->setVisible(true);
        EdtSegNome->setText(texto(r, "CM_NOM_SEG"));
        EdtSegDoc->setText(texto(r, "CM_CNPJ"));
        EdtSegIE->setText(texto(r, "CM_IE"));
        EdtSegIndIE->setText(TPrepNFe::DevolveIndIE(r.value(s("CM_IND_IE")).toInt()));
        EdtSegUF->setText(texto(r, "CM_UF"));
        m_prep->sUFDestinatario = texto(r, "CM_UF");
    }
}

void TFrmNovoPrepNFE::mostraLocais()
{
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const auto local = [&](const char* sFlag, const char* sCod, const QString& sTabela, const QString& sChave, QLabel* lbl,
                           QCheckBox* chk) {
        const bool bUsa = cab.Texto(QString::fromLatin1(sFlag)).trimmed() == s("S");
        chk->setChecked(bUsa);
        lbl->clear();
        if (!bUsa || cab.Inteiro(QString::fromLatin1(sCod)) <= 0 || !Sql::ExisteTabela(m_prep->Db(), sTabela))
            return;
        const QVariantMap r = Sql::PrimeiraLinha(m_prep->Db(), s("SELECT * FROM %1 WHERE %2 = ?").arg(sTabela, sChave),
                                                 {cab.Inteiro(QString::fromLatin1(sCod))});
        const auto t = [&](const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
        if (!r.isEmpty())
            lbl->setText(s("%1, %2 %3 - %4 - %5/%6").arg(t("CM_END"), t("CM_NUM_END"), t("CM_CMPL"), t("CM_BAI"), t("CM_CID"), t("CM_UF")));
    };
    local("CM_LOC_ENTRG", "CM_COD_LOC_ENTRG", s("TAB_LOC_ENTRG"), s("CM_COD_LOC"), LblLocEntrega, ChkLocEntrega);
    local("CM_LOC_RETIR", "CM_COD_LOC_RETIR", s("TAB_LOC_RETIR"), s("CM_COD_RETIR"), LblLocRetirada, ChkLocRetirada);
}

void TFrmNovoPrepNFE::carregaSituacoes()
{
    const auto lista = [&](QComboBox* cmb, const QString& sTipo) {
        const QVariant atual = cmb->currentData();
        cmb->clear();
        QSqlQuery q = Sql::Consulta(m_prep->Db(),
                                    s("SELECT CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB WHERE CM_TIP_SITU = ? ORDER BY CM_COD_SITU_TRIB"),
                                    {sTipo});
        while (q.next()) {
            // The description starts with the code ("00 - Tributada integralmente").
            cmb->addItem(q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
        }
        const int i = cmb->findData(atual);
        if (i >= 0)
            cmb->setCurrentIndex(i);
    };
    lista(CmbCSTTodos, TributosIcms::kNormal);
    lista(CmbCSOSNTodos, TributosIcms::kSimples);
}

bool TFrmNovoPrepNFE::LinhaDigitada(bool bServico, int iLinha, const QString& sCampo, const QString& sTexto)
{
    std::vector<TRegistroNFe>& linhas = bServico ? m_prep->Documento().Servicos() : m_prep->Documento().Produtos();
    if (m_bMostrando || iLinha < 0 || iLinha >= static_cast<int>(linhas.size()))
        return false;
    const QString texto = sTexto.trimmed();
    const Colunas::TResultado r = Colunas::Verifica(m_prep->Db(), QStringLiteral("TAB_ITEM_DANFE"), sCampo, texto,
                                                    sCampo == QLatin1String("CM_COD_PROD") ? s("Código") : s("Descrição"));
    if (!Colunas::Avisa(m_p.Mensagens(), r))
        return false;
    TRegistroNFe& linha = linhas[static_cast<size_t>(iLinha)];
    if (linha.Texto(sCampo) == texto)
        return true;
    linha.Define(sCampo, texto);
    // Posted at once, as a change in the pages is; the grid's own edit redraws the cell.
    if (!gravaLinha(bServico, linha))
        return false;
    if (linha.Texto(sCampo) != texto)
        return false; // the guard kept the document as it was
    mostraTotais();
    AtualizaSalvar();
    return true;
}

void TFrmNovoPrepNFE::colheCampos()
{
    if (m_prep->Documento().CodDanfe() <= 0 && !m_prep->Documento().Cabecalho().Novo())
        return;
    colheCabecalho();
}

void TFrmNovoPrepNFE::BtnSalvarClick()
{
    salva();
}

void TFrmNovoPrepNFE::BtnRecalcularClick()
{
    recalcula();
}

void TFrmNovoPrepNFE::BtnPreValidarClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    // The checks read what is saved: unsaved changes are saved first, or nothing is checked.
    if (!PedeSalvar())
        return;
    m_p.Mensagens().Informacao(s("Essa é uma VALIDAÇÃO BÁSICA da NF-e visando minimizar erros de preenchimento.\n"
                                 "Serão validados, dentro do possível, dados do DESTINATÁRIO, NÚMEROS de CFOP etc.\n"
                                 "CONFIRA as informações antes de emitir a NF-e."),
                               kInformacao);
    TValidacaoNFe validacao(*m_prep);
    bool bValida = false;
    try {
        // The rules are checked by the window's emission module, when one is loaded.
        bValida = validacao.ValidaNFE(FrmNovoModuloNFE);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(s("Não foi possível validar a NF-e.\n") + erro.Mensagem(), kAviso);
        recarrega();
        return;
    }
    mostraValidacao(validacao.Linhas());
    if (!bValida)
        PageControl->setCurrentWidget(TabValidacao);
    m_p.Mensagens().Informacao(bValida ? s("NF-e validada com sucesso. Ainda assim, é necessário verificar as informações antes de "
                                           "emitir a NF-e.")
                                       : s("Podem existir problemas no preenchimento da NF-e. Verifique."),
                               kAviso);
    // The checks may have corrected the party or the document: the rows again.
    recarrega();
}

void TFrmNovoPrepNFE::aplicaATodas(bool bEscolhido, const std::function<void(TRegrasICMSNFe&)>& aplica)
{
    if (!bEscolhido || m_prep->Documento().CodDanfe() <= 0 || !m_prep->PodeEditar())
        return;
    aplica(m_prep->ICMS());
    atualizaGrade(false, GridProdDanfe->currentIndex().row());
    mostraTotais();
}

void TFrmNovoPrepNFE::BtnCFOPTodosClick()
{
    aplicaATodas(true, [this](TRegrasICMSNFe& icms) { icms.AplicarCFOP(EdtCFOPTodos->text().trimmed()); });
}

void TFrmNovoPrepNFE::BtnCSTTodosClick()
{
    aplicaATodas(CmbCSTTodos->currentIndex() >= 0,
                 [this](TRegrasICMSNFe& icms) { icms.AplicarCST(CmbCSTTodos->currentData().toString()); });
}

void TFrmNovoPrepNFE::BtnCSOSNTodosClick()
{
    aplicaATodas(CmbCSOSNTodos->currentIndex() >= 0,
                 [this](TRegrasICMSNFe& icms) { icms.AplicarCSOSN(CmbCSOSNTodos->currentData().toInt()); });
}

namespace {

// The place chosen in the selection window (above 0), or 0 when none was.
int escolheLocalFrmNovoPrepNFE(TDMPrincipal& p, QWidget* pai, const Janelas::Propriedades& propriedades)
{
    const int iCod = Janelas::AbreEscolhaEsmaecido(s("TFrmSelLocalEntregaRetira"), p, pai, propriedades).Escolha<int>().value_or(0);
    return iCod > 0 ? iCod : 0;
}

} // namespace

void TFrmNovoPrepNFE::BtnCadLocEntregaClick()
{
    escolheLocal(false);
}

void TFrmNovoPrepNFE::BtnCadLocRetiraClick()
{
    escolheLocal(true);
}

void TFrmNovoPrepNFE::escolheLocal(bool bRetirada)
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    // Delivery places belong to the document's party; pick-up places are shared.
    const int iCod = bRetirada ? escolheLocalFrmNovoPrepNFE(m_p, this, {{"bLocRetirada", true}})
                               : escolheLocalFrmNovoPrepNFE(m_p, this, {{"bLocRetirada", false}, {"icodCli", m_prep->iCodCli},
                                                                        {"iCodFor", m_prep->iCodFor}});
    if (iCod <= 0)
        return;
    aoEditar();
    if (!m_bEditando)
        return;
    colheCampos();
    TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    cab.Define(bRetirada ? s("CM_COD_LOC_RETIR") : s("CM_COD_LOC_ENTRG"), iCod);
    cab.Define(bRetirada ? s("CM_LOC_RETIR") : s("CM_LOC_ENTRG"), s("S"));
    mostraLocais();
    AtualizaSalvar();
}
