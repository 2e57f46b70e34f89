#pragma once
// "CONTROLE DE NF-e" (TFrmCtrNFE, model 55) and "CONTROLE DE NFC-e" (TFrmCtrNFCE, model 65): the
// documents of one model and of the configured environment issued in a period, with their status,
// filtered and totalled, and every action on them through the buttons and the popup menus. Twins
// with the same control names; the NFC-e list lacks the operation, purpose and nature filters and
// has "Offline". The rows come from ConsultaListaCtrNF, the company checks from TEmpresaCtrNF; the
// fiscal actions are the action classes', each run on this list (IListaCtrNF). Opened by class
// name from the launcher's "Ctrl. de NFs".
#include "fiscal/nfe/controle/ConsultaListaCtrNF.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TComboAoAbrir;
class TGrupoPeriodo;

class TFrmCtrNF : public QDialog, public IListaCtrNF {
    Q_OBJECT
public:
    TFrmCtrNF(TDMPrincipal& principal, QWidget* parent, bool bNFCe);
    ~TFrmCtrNF() override;

    // ---- IListaCtrNF ----
    bool bNFCe() const override { return m_bNFCe; }
    TDMPrincipal& Principal() const override { return m_p; }
    IMensagens& Mensagens() const override;
    QWidget* Janela() const override { return const_cast<TFrmCtrNF*>(this); }
    int CodDanfeAtual() const override;
    QList<int> CodigosListados() const override;
    void Filtra() override;
    QDate DataIni() const override;
    QDate DataFim() const override;
    QString TextoTotal() const override;
    bool PedeSenha() override;
    TFrmNovoModuloNFE* Modulo() const override;
    void CarregaModuloNFE() override;
    QString PedeArquivoSalvar(const TPedidoArquivoCtrNF& pedido) override;
    QString PedeArquivoAbrir(const TPedidoArquivoCtrNF& pedido) override;
    QString PedePasta(const QString& sTitulo) override;
    bool PedeTexto(const QString& sTitulo, const QString& sPrompt, QString& sTexto) override;
    void CopiaTexto(const QString& sTexto) override;
    bool AbreEndereco(const QUrl& endereco) override;

    // The row of the current document (null when the list is empty).
    const ConsultaListaCtrNF::TLinha* LinhaAtual() const;
    const QList<ConsultaListaCtrNF::TLinha>& Linhas() const { return m_linhas; }
    ConsultaListaCtrNF::TFiltro Filtro() const;

    // top
    QLineEdit* EdtPesq = nullptr;
    TGrupoPeriodo* Periodo = nullptr; // "Mês", "De", "até"
    QLineEdit* EdtTotais = nullptr;
    QLineEdit* EdtTotaisIbsCbs = nullptr; // "IBS 0,26 CBS 22,54", the total with them its tip
    QRadioButton *Radtodas = nullptr, *RadAutorizadas = nullptr, *RadCanceladas = nullptr, *RadDenegadas = nullptr,
                 *RadPreparadas = nullptr, *RadOffline = nullptr; // RadOffline: NFC-e list only
    // NF-e list only
    QRadioButton *RadSaida = nullptr, *RadEntrada = nullptr, *RadAmbas = nullptr;
    QComboBox* CmbFinalidade = nullptr;
    TComboAoAbrir* CmbBoxNatOperacao = nullptr;
    QPushButton *BitBtn1 = nullptr, *btnVideoAula = nullptr, *cxButton1 = nullptr;
    // the grid of documents and, under it, the origins of the current one ("Det.")
    QTableView *wwDBGrid1 = nullptr, *wwDBGrid2 = nullptr;
    QStandardItemModel *QryCabNFE = nullptr, *QryDetalhes = nullptr;
    // bottom
    QPushButton *BtnGerarArq = nullptr, *BtnInut = nullptr, *BtnOpcoesNFE = nullptr, *BtnConfig = nullptr;
    QMenu *PopOpcoes = nullptr, *PopGerar = nullptr, *popManual = nullptr;
    // the items that follow the current row's status
    QAction *BtnConsultar = nullptr, *BtnCancelar = nullptr, *BtnImprimirDanfe = nullptr;

    // Set while the window is made when it must not be used (company data, engine files): it
    // then closes as soon as it shows or is activated.
    bool bProblemaini = false;

public slots:
    // The support change of the current document's status (prepared, authorised, cancelled, denied,
    // sent).
    void AlteraStatusNFE(TStatusLoteNFe novo);
    // The current document opened in its preparation window.
    void wwDBGrid1DblClick();
    void BtnConfigClick();
    void cxButton1Click();
    void GuiReferenciaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void done(int r) override;

private:
    void montaTopo();
    void montaGrades();
    void montaBotoes();
    void montaPopOpcoes();
    void montaPopGerar();
    void montaPopManual();
    QAction* item(QMenu* menu, const char* nome, const QString& texto, const std::function<void()>& acao);
    // The item runs only once the support password was accepted.
    QAction* itemSuporte(QMenu* menu, const char* nome, const QString& texto, const std::function<void()>& acao);
    void abre();
    void mostraLinhas();
    void linhaMudou();
    void mostraOrigens();
    void rebuscaNaturezas();
    void liberaModulo();
    void fechaJaPorProblema();
    void abrePreparacao(int iCodDanfe);

    TDMPrincipal& m_p;
    const bool m_bNFCe;
    QList<ConsultaListaCtrNF::TLinha> m_linhas;
    TFrmNovoModuloNFE* m_modulo = nullptr;
    bool m_bMostrou = false;
};

class TFrmCtrNFE : public TFrmCtrNF {
    Q_OBJECT
public:
    TFrmCtrNFE(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmCtrNF(principal, parent, false) {}
};

class TFrmCtrNFCE : public TFrmCtrNF {
    Q_OBJECT
public:
    TFrmCtrNFCE(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmCtrNF(principal, parent, true) {}
};
