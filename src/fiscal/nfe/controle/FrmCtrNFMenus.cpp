// The control lists' popup menus, each item wired to its action class, and the list's own
// commands: the status change behind the support gate, the document reopened in its preparation
// window, the configuration button, the CSV of the grid and the video lesson.
#include "fiscal/nfe/controle/FrmCtrNF.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/controle/AcoesCtrNF.h"
#include "fiscal/nfe/controle/ConsultasCtrNF.h"
#include "fiscal/nfe/controle/EmpresaCtrNF.h"
#include "fiscal/nfe/controle/ExportacaoG5.h"
#include "fiscal/nfe/controle/FrmDMImpCtrNFs.h"
#include "fiscal/nfe/controle/SuporteCtrNF.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFCe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Cadastro.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QUrl>

QAction* TFrmCtrNF::item(QMenu* menu, const char* nome, const QString& texto, const std::function<void()>& acao)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, acao);
    return a;
}

QAction* TFrmCtrNF::itemSuporte(QMenu* menu, const char* nome, const QString& texto, const std::function<void()>& acao)
{
    return item(menu, nome, texto, [this, acao] {
        if (PedeSenha())
            acao();
    });
}

void TFrmCtrNF::montaPopOpcoes()
{
    PopOpcoes = new QMenu(this);
    PopOpcoes->setObjectName(s("PopOpcoes"));
    QMenu* m = PopOpcoes;
    const QString sNF = m_bNFCe ? s("NFC-e") : s("NF-e");
    const auto consultas = [this](void (TConsultasCtrNF::*f)()) { return [this, f] { (TConsultasCtrNF(*this).*f)(); }; };
    const auto acoes = [this](void (TAcoesCtrNF::*f)()) { return [this, f] { (TAcoesCtrNF(*this).*f)(); }; };
    const auto suporte = [this](void (TSuporteCtrNF::*f)()) { return [this, f] { (TSuporteCtrNF(*this).*f)(); }; };

    BtnConsultar = item(m, "BtnConsultar", s("Consultar Lote (Preparadas/Enviadas)"), consultas(&TConsultasCtrNF::BtnConsultarClick));
    item(m, "BtnConsultaFazenda", s("Consultar situação da ") + sNF + s(" na fazenda"),
         consultas(&TConsultasCtrNF::BtnConsultaFazendaClick));
    m->addSeparator();
    BtnCancelar = item(m, "BtnCancelar", s("Cancelar ") + sNF, acoes(&TAcoesCtrNF::BtnCancelarClick));
    const auto importar = [&] {
        item(m, "ImportarProtocolodeAutorizao1", s("Importar Protocolo de Autorização"),
             consultas(&TConsultasCtrNF::ImportarProtocolodeAutorizao1Click));
    };
    if (!m_bNFCe) {
        importar();
        item(m, "CartadeCorreo1", s("Carta de Correção (Para NF-e autorizada)"), acoes(&TAcoesCtrNF::CartadeCorreo1Click));
    }
    m->addSeparator();
    BtnImprimirDanfe = item(m, "BtnImprimirDanfe", s("Imprimir DANFE (") + sNF + QLatin1Char(')'),
                            acoes(&TAcoesCtrNF::BtnImprimirDanfeClick));
    QMenu* xml = m->addMenu(s("Salvar *.XML da ") + sNF);
    xml->setObjectName(s("SalvarXML1"));
    item(xml, "Semprotocolodeautorizao1", s("Sem protocolo de autorização"), suporte(&TSuporteCtrNF::Semprotocolodeautorizao1Click));
    item(xml, "Comprotocolodeautorizao1", s("Com protocolo de autorização"), suporte(&TSuporteCtrNF::Comprotocolodeautorizao1Click));
    item(m, "BtnPreValida", s("Salvar em *.PDF"), acoes(&TAcoesCtrNF::BtnPreValidaClick));
    QAction* copiar = item(m, "CopiarChavedaNFe1", s("Copiar Chave da ") + sNF + s(" ( Ctrl + C )"),
                           consultas(&TConsultasCtrNF::CopiarChavedaNFe1Click));
    copiar->setShortcut(QKeySequence::Copy);
    copiar->setShortcutContext(Qt::WindowShortcut);
    addAction(copiar);
    if (m_bNFCe)
        importar();
    m->addSeparator();
    QMenu* email = m->addMenu(s("Encaminhar NF-e por e-mail (XML e PDF)"));
    email->setObjectName(s("EncaminharNFeporemail1"));
    item(email, "Paraemailspeddodestinatario2", s("Para e-mail sped do destinatario"),
         acoes(&TAcoesCtrNF::Paraemailspeddodestinatario2Click));
    item(email, "Paraemailcadastrodaempresa2", s("Para e-mail cadastro da empresa"),
         acoes(&TAcoesCtrNF::Paraemailcadastrodaempresa2Click));
    item(email, "Paraoutroemailinformarmanualmente1", s("Para outro e-mail (informar manualmente)"),
         acoes(&TAcoesCtrNF::Paraoutroemailinformarmanualmente1Click));
    m->addSeparator();

    // The support submenu: every item runs behind the support password; the status items ask it
    // here, the other actions ask it themselves as their first step.
    QMenu* adm = m->addMenu(s("Modo Administrador ( ZAVOR )"));
    adm->setObjectName(s("ModoAdministrador1"));
    const auto status = [&] {
        QMenu* st = adm->addMenu(s("Alterar Status para"));
        st->setObjectName(s("AlterarStatuspara1"));
        const struct {
            const char* nome;
            const char* texto;
            TStatusLoteNFe status;
        } itens[] = {{"Preparada1", "Preparada", TStatusLoteNFe::Preparada},
                     {"Autorizada1", "Autorizada", TStatusLoteNFe::Autorizada},
                     {"Cancelada1", "Cancelada", TStatusLoteNFe::Cancelada},
                     {"Denegada1", "Denegada", TStatusLoteNFe::Denegada},
                     {"Enviada1", "Enviada", TStatusLoteNFe::Enviada}};
        for (const auto& i : itens) {
            const TStatusLoteNFe novo = i.status;
            itemSuporte(st, i.nome, s(i.texto), [this, novo] { AlteraStatusNFE(novo); });
        }
    };
    const auto excluir = [&] {
        item(adm, "ExcluiressaNFe1", s("Excluir essa NF-e"), suporte(&TSuporteCtrNF::ExcluiressaNFe1Click));
    };
    const auto chavePrimaria = [&] {
        item(adm, "DevolverChavePrimaria1", s("Devolver Chave Primária"), consultas(&TConsultasCtrNF::DevolverChavePrimaria1Click));
    };
    const auto alterarXml = [&] {
        item(adm, "AlterarXML1", s("Alterar XML"), suporte(&TSuporteCtrNF::AlterarXML1Click));
    };
    if (!m_bNFCe) {
        status();
        excluir();
        chavePrimaria();
        item(adm, "AlterarNmero1", s("Alterar Número"), suporte(&TSuporteCtrNF::AlterarNmero1Click));
        alterarXml();
        item(adm, "AlterarChavedaNota1", s("Alterar Chave da NF-e"), suporte(&TSuporteCtrNF::AlterarChavedaNota1Click));
        item(adm, "DesvincularOSVenda1", s("Desvincular OS/Venda"), suporte(&TSuporteCtrNF::DesvincularOSVenda1Click));
    } else {
        item(adm, "AlterarChavedaNFCe1", s("Alterar Chave da NFC-e"), suporte(&TSuporteCtrNF::AlterarChavedaNota1Click));
        item(adm, "Alterardatadeemisso1", s("Alterar Data de Emissão"), suporte(&TSuporteCtrNF::Alterardatadeemisso1Click));
        status();
        alterarXml();
        chavePrimaria();
        excluir();
    }

    connect(BtnOpcoesNFE, &QPushButton::released, this, [this] { PopOpcoes->popup(QCursor::pos()); });
    connect(BtnInut, &QPushButton::clicked, this, [this] { TAcoesCtrNF(*this).BtnInutClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ImprimeRelacaoCtrNF(*this); });
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCtrNF::cxButton1Click);
    connect(BtnConfig, &QPushButton::clicked, this, &TFrmCtrNF::BtnConfigClick);
}

void TFrmCtrNF::montaPopGerar()
{
    PopGerar = new QMenu(this);
    PopGerar->setObjectName(s("PopGerar"));
    item(PopGerar, "ComXML1", s("Relação de *.XML"), [this] { TSuporteCtrNF(*this).ComXML1Click(); });
    item(PopGerar, "RelaodeXMLcomprotocolodeautorizao1", s("Relação de *.XML com protocolo de autorização"),
         [this] { TSuporteCtrNF(*this).RelaodeXMLcomprotocolodeautorizao1Click(); });
    PopGerar->addSeparator();
    item(PopGerar, "G5Phoenixoptantedosimplesnacional1", s("G5 Phoenix (optante do simples nacional)"),
         [this] { TExportacaoG5(*this).G5Phoenixoptantedosimplesnacional1Click(); });
    item(PopGerar, "G5Phoenixantigooptantedosimplesnacional1", s("G5 Phoenix (antigo) (optante do simples nacional)"),
         [this] { TExportacaoG5(*this).G5Phoenixantigooptantedosimplesnacional1Click(); });
    connect(BtnGerarArq, &QPushButton::released, this, [this] { PopGerar->popup(QCursor::pos()); });
}

void TFrmCtrNF::montaPopManual()
{
    popManual = new QMenu(this);
    popManual->setObjectName(s("popManual"));
    QMenu* passo = popManual->addMenu(s("Manual passo-a-passo"));
    passo->setObjectName(s("Manualpassoapasso1"));
    struct TTopico {
        const char* nome;
        const char* texto;
        int iTopico;
    };
    // In the alphabetical order of their captions.
    static const TTopico kNFe[] = {
        {"AlterarCFOPdosprodutosdaNFe1", "Alterar CFOP dos produtos da NF-e", 314},
        {"Alterarumregistro1", "Configurar o sistema para emitir NF-e", 23},
        {"Consultarsituaonafazenda1", "Consultar situação na fazenda", 66},
        {"ConsultarGerarImprimirrelatriodocontroledeNFe1", "Consultar/Gerar/Imprimir relatório do controle de NF-e", 291},
        {"Criarcartadecorreo1", "Criar carta de correção", 27},
        {"EnviarporemailoXMLdeNFeemitida1", "Enviar por e-mail o XML de NF-e emitida", 284},
        {"ExcluirumaNFecomostatusPREPARADA1", "Excluir uma NF-e com o status: PREPARADA", 202},
        {"GerarrelaodeXML1", "Gerar relação de XML", 31},
        {"InutilizarumaFNe1", "Inutilizar uma NF-e", 55},
        {"ReemitiremproduoNFeemitidaemhomologao1", "Reemitir, em produção, NF-e emitida em homologação", 336},
        {"RemoverExcluirprodutosdaNFe1", "Remover/Excluir produtos da NF-e", 185},
        {"SalvarXMLdaNFe1", "Salvar XML da NF-e", 145}};
    static const TTopico kNFCe[] = {{"AlterarCFOPdosprodutosdaNFCe1", "Alterar CFOP dos produtos da NFC-e", 314},
                                    {"EntradadeprodutosviaXML1", "Cancelar uma NFC-e", 28},
                                    {"Consultarsituaonafazenda1", "Consultar situação na fazenda", 66},
                                    {"GerarrelaodeXMLs1", "Gerar relação de XML", 31},
                                    {"ImprimirNFCe1", "Imprimir NFC-e", 351}};
    const auto topicos = [&](const auto& lista) {
        for (const TTopico& t : lista) {
            const int iTopico = t.iTopico;
            item(passo, t.nome, s(t.texto), [this, iTopico] { AbreManualCtrNF(*this, iTopico); });
        }
    };
    if (m_bNFCe)
        topicos(kNFCe);
    else
        topicos(kNFe);
    item(popManual, "GuiReferencia", s("Guia de referência"), [this] { GuiReferenciaClick(); });
    connect(btnVideoAula, &QPushButton::released, this, [this] { popManual->popup(QCursor::pos()); });
}

// ---- the list's own commands ------------------------------------------------------------------------

void TFrmCtrNF::AlteraStatusNFE(TStatusLoteNFe novo)
{
    const int iCod = CodDanfeAtual();
    if (iCod <= 0) {
        Mensagens().Informacao(s("Nenhuma NF-e selecionada."), kInformacao);
        return;
    }
    bool bAlterou = false;
    if (!TentaCadastro(m_p, [&] { bAlterou = ConsultaListaCtrNF::AlteraStatus(m_p, iCod, novo); }))
        return;
    // A document never sent has no batch row to hold a status; one is not made up here.
    if (!bAlterou) {
        Mensagens().Aviso(s("Essa NF-e não possui lote de envio: o status não foi alterado."), kAviso);
        return;
    }
    Mensagens().Informacao(s("Status alterado."), QString());
    m_p.RegistraLOGNFE(s("MODO ADM"), s("ALTEROU STATUS PARA:") + Codigo(novo) + s(" CodPK:") + QString::number(iCod));
    Filtra();
}

void TFrmCtrNF::wwDBGrid1DblClick()
{
    const int iCod = CodDanfeAtual();
    if (iCod <= 0) {
        Mensagens().Informacao(s("Nenhuma NF-e selecionada."), kInformacao);
        return;
    }
    bool bConfigurada = false;
    TentaCadastro(m_p, [&] { bConfigurada = NFeConfigurada(m_p.DBAUTO()); });
    if (!bConfigurada) {
        Mensagens().Informacao(kNFeNaoConfigurada, kInformacao);
        Janelas::AbreModal(s("TFrmConfigDanfe"), m_p, this);
        return;
    }
    abrePreparacao(iCod);
    CarregaModuloNFE();
    if (!m_bNFCe)
        Filtra();
}

void TFrmCtrNF::abrePreparacao(int iCodDanfe)
{
    bool bDevolucao = false;
    TentaCadastro(m_p, [&] { bDevolucao = ConsultaListaCtrNF::DeFornecedor(m_p.DBAUTO(), iCodDanfe); });
    // The preparation window makes a module of its own; this list's goes first.
    liberaModulo();
    m_p.bNaoVerificaStatus = true;
    const std::unique_ptr<QDialog> janela = Janelas::CriaModal(m_bNFCe ? s("TFrmPrepNFCe") : s("TFrmNovoPrepNFE"), m_p, this);
    if (!janela)
        return;
    TPrepNFe* prep = nullptr;
    if (IJanelaPrepNFe* nfe = m_bNFCe ? nullptr : JanelaPrepNFe(janela.get())) {
        if (nfe->ProblemaIni())
            return;
        nfe->Prep().bDevolucao = bDevolucao;
        nfe->AbreDocumento(iCodDanfe);
        prep = &nfe->Prep();
    } else if (IJanelaPrepNFCe* nfce = m_bNFCe ? JanelaPrepNFCe(janela.get()) : nullptr) {
        nfce->Prep().bDevolucao = bDevolucao;
        nfce->AbreDocumento(iCodDanfe);
        prep = &nfce->Prep();
    }
    if (!prep)
        return;
    QString sStatus;
    TentaCadastro(m_p, [&] { sStatus = prep->StatusLote(); });
    if (sStatus == Codigo(TStatusLoteNFe::Cancelada)) {
        Mensagens().Aviso(m_bNFCe ? s("Essa NFCe foi cancelada. Necessário acessar a origem da NF-e para criar um novo documento e "
                                      "reenviá-la(com um novo número/correções etc).")
                                  : s("Essa NFe foi cancelada. Necessário acessar a origem da NF-e para criar um novo documento e "
                                      "reenviá-la(com um novo número/correções etc)."),
                          kAviso);
        return;
    }
    janela->exec();
}

void TFrmCtrNF::BtnConfigClick()
{
    m_p.AlphaBlend(this, true);
    if (!m_bNFCe) {
        bProblemaini = false;
        QString sProblemas;
        TentaCadastro(m_p, [&] { sProblemas = TEmpresaCtrNF::ProblemasConfiguracao(m_p.DBAUTO()); });
        if (!sProblemas.isEmpty()) {
            // The list closes at its next activation: nothing can be issued from it meanwhile.
            bProblemaini = true;
            Mensagens().Informacao(TEmpresaCtrNF::AvisoConfiguracao(sProblemas), s("AVISO"));
            m_p.AlphaBlend(this, false);
            return;
        }
    }
    Janelas::AbreModal(s("TFrmConfigDanfe"), m_p, this);
    m_p.AlphaBlend(this, false);
    CarregaModuloNFE();
}

void TFrmCtrNF::cxButton1Click()
{
    Texto::GeraCSV(*QryCabNFE, Mensagens(), this);
}

void TFrmCtrNF::GuiReferenciaClick()
{
    const QUrl url = Instalacao::PaginaDoSite(m_bNFCe ? s("/video-aula/administracao/adm-ctrl-nfce.asp")
                                                      : s("/video-aula/administracao/adm-ctrl-nfe.asp"));
    if (!url.isValid() || !AbreEndereco(url))
        Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
}
