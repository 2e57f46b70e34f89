#pragma once
// A control list for the tests of its actions: the documents of its model in number order (or
// the codes a test sets), a current row the test chooses, the module the test hands it, and the
// dialogs answered from queues the test fills (an empty queue answers as a cancel). What the
// actions asked is recorded.
#include "fiscal/nfe/controle/ListaCtrNF.h"

#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>

class TListaCtrNFTeste : public IListaCtrNF {
public:
    TListaCtrNFTeste(TDMPrincipal& principal, IMensagens& mensagens, bool bNFCe = false);

    bool bNFCe() const override { return m_bNFCe; }
    TDMPrincipal& Principal() const override { return m_principal; }
    IMensagens& Mensagens() const override { return m_mensagens; }
    QWidget* Janela() const override { return nullptr; }

    int CodDanfeAtual() const override { return iAtual; }
    QList<int> CodigosListados() const override;
    void Filtra() override { ++iFiltra; }
    QDate DataIni() const override { return dIni; }
    QDate DataFim() const override { return dFim; }
    QString TextoTotal() const override { return sTotal; }
    bool PedeSenha() override
    {
        ++iSenhas;
        return bSenha;
    }
    TFrmNovoModuloNFE* Modulo() const override { return modulo; }
    void CarregaModuloNFE() override { ++iCarregaModulo; }

    QString PedeArquivoSalvar(const TPedidoArquivoCtrNF& pedido) override;
    QString PedeArquivoAbrir(const TPedidoArquivoCtrNF& pedido) override;
    QString PedePasta(const QString& sTitulo) override;
    bool PedeTexto(const QString& sTitulo, const QString& sPrompt, QString& sTexto) override;
    void CopiaTexto(const QString& sTexto) override { sCopiado = sTexto; }
    bool AbreEndereco(const QUrl& endereco) override
    {
        enderecos << endereco;
        return bAbreEndereco;
    }

    // What the test sets.
    int iAtual = 0;
    std::optional<QList<int>> codigos; // unset: every TAB_CAB_DANFE row of the model by number
    QDate dIni, dFim;
    QString sTotal = QStringLiteral("0,00");
    bool bSenha = true;
    TFrmNovoModuloNFE* modulo = nullptr;
    bool bAbreEndereco = true;
    std::deque<QString> arquivos, pastas; // answers of the file dialogs (both kinds) and the folder one
    std::deque<std::optional<QString>> textos; // answers of the input boxes (nullopt: cancelled)

    // What the actions did.
    int iFiltra = 0, iSenhas = 0, iCarregaModulo = 0;
    QList<TPedidoArquivoCtrNF> pedidos;
    QStringList titulosTexto;
    QString sCopiado;
    QList<QUrl> enderecos;

private:
    TDMPrincipal& m_principal;
    IMensagens& m_mensagens;
    bool m_bNFCe;
};
