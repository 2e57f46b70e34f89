#include "orders/ManualOs.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDesktopServices>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace ManualOs {

namespace {
TItemAjuda guia(const QString& sTexto, const QString& sTema)
{
    // The maker's site is a setting (Online/Site); the guides' paths are the program's.
    return {sTexto, QStringLiteral("/video-aula/video-aulas.asp?tema=") + sTema, s("Não foi possível abrir o browser(navegador) para assistir a video aula.")};
}

QList<TEntrada> lista(std::initializer_list<std::tuple<const char*, const char*, int>> topicos)
{
    QList<TEntrada> r;
    for (const auto& [sub, texto, topico] : topicos)
        r.append({s(sub), Topico(s(texto), topico)});
    return r;
}
} // namespace

TItemAjuda Topico(const QString& sTexto, int iTopico)
{
    return {sTexto, QStringLiteral("/passoapasso/mostrapasso.php?cod=%1").arg(iTopico), s("Não foi possível abrir o manual passo-a-passo.")};
}

QList<TEntrada> MenuOs()
{
    const char* dados = "Alterar/incluir/definir dados da OS";
    QList<TEntrada> r = lista({{dados, "Alterar cliente da OS", 290},
                               {dados, "Alterar dados da fatura da OS", 258},
                               {dados, "Alterar nome/título de fotos", 339},
                               {dados, "Alterar situação de recebimento da OS de uma fatura", 98},
                               {dados, "Definir data de revisão de produtos ou serviços", 121},
                               {dados, "Defirnir/lançar desconto na OS faturada", 315},
                               {dados, "Incluir Observações na impressão da OS", 275},
                               {dados, "Incluir/Selecionar profissional na OS", 295},
                               {"", "Adicionar/Incluir/Lançar produto avulso ", 256},
                               {"", "Bloquear/Desbloquear uma OS", 71},
                               {"", "Consultar últimas OSs", 78},
                               {"Correção", "Corrigir OS", 321},
                               {"Correção", "Corrigir o recebimento de uma OS", 24},
                               {"", "Dar baixa em recebimentos por meio da OS", 317},
                               {"", "Definir comissão para vários profissionais ", 225},
                               {"", "Efetuar pagamento previsto", 50},
                               {"", "Fazer uma nova OS", 77},
                               {"", "Gerar arquivo de remessa de boleto com registro", 247},
                               {"", "Gerar/Criar uma fatura para várias Ordens de Serviço pelo caixa manual", 270},
                               {"", "Gerar relatório de controle de OS", 22},
                               {"", "Imprimir fotos da OS", 338},
                               {"", "Incluir foto na OS por meio do celular", 328},
                               {"", "Lançar franquia da seguradora", 354},
                               {"", "Lançar sinal", 68},
                               {"Notas Fiscais", "Definir/Alterar natureza da operação de uma NF-e", 293},
                               {"Notas Fiscais", "Emitir NFC-E / SAT CF-E", 141},
                               {"Notas Fiscais", "Excluir uma NF-e de Ordem de Serivço com status: PREPARADA", 67},
                               {"Produtos", "Adicionar KIT na OS", 240},
                               {"Produtos", "Adicionar/incluir/Lançar produto avulso ", 256},
                               {"Produtos", "Excluir produtos da OS", 19},
                               {"", "Solicitar produto ao estoque", 359},
                               {"", "Reabrir uma OS", 17},
                               {"", "Verificação/Manutenção das Vendas/Ordem de Serviços quitadas", 252},
                               {"", "Visualizar/Consultar controle de solicitações ao estoque", 360}});
    r.append({QString(), guia(s("Guia de referência"), QStringLiteral("ordem-de-servico")), true});
    return r;
}

QList<TEntrada> MenuOrcamento()
{
    QList<TEntrada> r = lista({{"", "Criar Orçamento", 192},
                               {"", "Definir comissão para vários profissionais", 229},
                               {"", "Incluir foto no orçamento por meio do celular", 347},
                               {"", "Incluir/Selecionar profissional", 244},
                               {"", "Reabrir orçamento cancelado", 332}});
    r.append({QString(), guia(s("Guia de referência"), QStringLiteral("orcamento-de-servico")), true});
    return r;
}

QList<TEntrada> MenuOpcoesOs()
{
    QList<TEntrada> r = lista({{"", "Definir/Configurar declaração adicional na impressão", 250},
                               {"", "Emitir NF-e", 11},
                               {"", "Emitir NFS-e", 183},
                               {"", "Enviar Ordem de Serviço por e-mail/SMS/Mensagem", 298},
                               {"", "Fazer pedido de produtos", 131},
                               {"", "Imprimir fotos da OS", 338},
                               {"", "Incluir observações na impressão ", 275},
                               {"", "Requisição de produtos", 163}});
    r.append({QString(), guia(s("Guia de referência"), QStringLiteral("opcoes-da-os")), true});
    return r;
}

QList<TEntrada> MenuVeiculosEmEspera()
{
    return lista({{"", "Enviar mensagem por SMS de aviso de veículo em espera", 297}});
}

TItemAjuda GuiaOpcoesOrcamento(bool bAvulso)
{
    return guia(s("Guia de referência"), bAvulso ? QStringLiteral("impressao-orcamento-avulso") : QStringLiteral("impressao-orcamento"));
}

TItemAjuda GuiaProfissionais()
{
    return guia(s("Instruções"), QStringLiteral("profissionais-da-os"));
}

void Abre(TDMPrincipal& principal, const TItemAjuda& item)
{
    const QUrl url = Instalacao::PaginaDoSite(item.sCaminho);
    if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
        principal.Mensagens().Aviso(item.sFalha, kAviso);
}

QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* pai, const QList<TEntrada>& entradas)
{
    auto* b = new QPushButton(s("Instruções"), pai);
    b->setObjectName(QStringLiteral("BtnInstrucoes"));
    b->setToolTip(s("Instruções"));
    b->setAutoDefault(false);
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("PopInstrucoes"));
    QMenu* manual = menu->addMenu(s("Manual passo-a-passo"));
    QHash<QString, QMenu*> subs;
    for (const TEntrada& e : entradas) {
        QMenu* alvo = e.bRaiz ? menu : manual;
        if (!e.bRaiz && !e.sSubmenu.isEmpty()) {
            if (!subs.contains(e.sSubmenu))
                subs.insert(e.sSubmenu, manual->addMenu(e.sSubmenu));
            alvo = subs.value(e.sSubmenu);
        }
        const TItemAjuda item = e.item;
        alvo->addAction(item.sTexto, b, [&principal, item] { Abre(principal, item); });
    }
    b->setMenu(menu);
    return b;
}

} // namespace ManualOs
