#pragma once
// "FECHAMENTO DE CAIXA": the register ("CAIXA"), the amounts it should hold ("VALORES EM CAIXA",
// hidden until "Mostrar" so the count can be blind), the four counts ("VALORES DO FECHAMENTO"),
// the float ("FUNDO DE CAIXA"), the adjustments ("AJUSTES") and the differences ("DIFERENÇAS")
// with a green arrow beside each kind that has something to resolve; the arrows open the
// difference dialogs (by class name), "Fechar Caixa" closes the day, "Cancelar" leaves writing
// nothing, "Resumo do dia" prints the day summary. Both end the window with OK. Rules: TFechaCaixa.
#include "cash/FechaCaixa.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TFrmNovoFechaCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
public:
    explicit TFrmNovoFechaCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TFechaCaixa Fechamento;

    QLineEdit* EdtCaixa = nullptr;
    QLineEdit* EdtTotDin = nullptr;
    QLineEdit* EdtTotCard = nullptr;
    QLineEdit* EdtTotChq = nullptr;
    QLineEdit* EdtTotCart = nullptr;
    QPushButton* BtnMostrar = nullptr; // "Mostrar" / "Ocultar"
    QLineEdit* EdtValdin = nullptr;
    QLineEdit* EdtValCard = nullptr;
    QLineEdit* EdtValChq = nullptr;
    QLineEdit* EdtValCart = nullptr;
    QLineEdit* EdtFundoDeCaixa = nullptr;
    QLineEdit* EdtAjusteDin = nullptr;
    QLineEdit* EdtAjusteCard = nullptr;
    QLineEdit* EdtAjusteChq = nullptr;
    QLineEdit* EdtAjusteCart = nullptr;
    QLineEdit* EdtDifDin = nullptr;
    QLineEdit* EdtDifCard = nullptr;
    QLineEdit* EdtDifChq = nullptr;
    QLineEdit* EdtDifCart = nullptr;
    QToolButton* ImgSetaDin = nullptr;
    QToolButton* ImgSetaCard = nullptr;
    QToolButton* ImgSetaChq = nullptr;
    QToolButton* ImgSetaCart = nullptr;
    QMenu* PopCard = nullptr; // "Recebimento perdido", "Alterar valor de um Recebimento"
    QMenu* PopChq = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // "Observações", at most 100 characters
    QPushButton* BtnFecharCaixa = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnResumoDia = nullptr;
    QPushButton* BtnAjuda = nullptr;

    // The movement writer of the open closing (the value correction books its cash with it).
    int GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura);

public slots:
    void FormShow();
    void CalcDif();
    void BtnMostrarClick();
    void BtnFecharCaixaClick();
    void BtnResumoDiaClick();
    void ImgSetaDinClick();
    void ImgSetaCardClick();
    void ImgSetaChqClick();
    void ImgSetaCartClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TContagemFechamento contagem() const;
    void mostra(const TContagemFechamento& c);
    void mostraEsperados();
    void abreDialogo(const QString& classe, int iTipo, const QString& sTipoPgt = QString());
    void abreCorrecao(const QString& sTipoPgt);
    std::array<QLineEdit*, 4> m_contagem{};
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
