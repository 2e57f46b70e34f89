#pragma once
// The two small boxes of the NFS-e operations, which carry no NFS-e logic of their own (other
// cities' families use them too):
// - TFrmMsgNfseZv, the progress box: one bold line the caller sets, no border icons, on top,
//   centred on the screen, never modal; the caller shows it and closes it when the work ends;
// - TFrmMsgRetornoNfseZv, the return-message box: a title over a scrolling list of messages, one
//   row each in the order added, and "OK". A message shorter than 70 characters (measured
//   trimmed; the row keeps its leading blanks) is a one-line panel 21 pixels high; a longer one a
//   white, borderless, read-only text that wraps. Every way out is OK.
#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TDMPrincipal;

class TFrmMsgNfseZv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgNfseZv(QWidget* parent = nullptr);
    TFrmMsgNfseZv(TDMPrincipal& principal, QWidget* parent);

    QGroupBox* cxGroupBox1 = nullptr; // the picture, on the left
    QLabel* Image1 = nullptr;
    QGroupBox* cxGroupBox2 = nullptr;
    QLabel* Panel = nullptr; // the progress text

    void SetTexto(const QString& sTexto);
    QString Texto() const;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFrmMsgRetornoNfseZv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgRetornoNfseZv(QWidget* parent = nullptr);
    TFrmMsgRetornoNfseZv(TDMPrincipal& principal, QWidget* parent);

    QGroupBox* cxGroupBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* PanelTitulo = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* Button1 = nullptr;

    void SetTitulo(const QString& sTitulo);
    QString Titulo() const;
    // One message row at the bottom of the list.
    void CriaPainel(const QString& sTexto);
    // One block of several lines (split at its line breaks) filling the list.
    void CriaMemo(const QString& sTexto);
    QStringList Paineis() const { return m_paineis; }

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* m_linhas = nullptr;
    QStringList m_paineis;
};
