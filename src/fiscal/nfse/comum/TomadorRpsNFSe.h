#pragma once
// The taker of an RPS, a customer or an insurer, as the preparations whose RPS may go to either
// (the engine's cities and Salvador) change it: the question before the picker, the change itself
// (the other kind -1, the log line of a change of kind), the right to open the taker's register,
// and the maker's help pages of those windows; and their page "Destinatário" with the help menu.
#include <QList>
#include <QString>

#include <functional>

class IMensagens;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QUrl;
class QWidget;
class TDMPrincipal;

namespace TomadorRpsNFSe {

// The launcher screens of the customer and the insurer registers (the user's rights).
constexpr int kTelaCadCli = 13;
constexpr int kTelaCadSeg = 73;

// "Cliente" / "Seguradora": the question before the picker.
bool Pergunta(IMensagens& msg, bool bSeguradora);
// "Alterar dados do Cliente" / "... da Seguradora": whether the user may open the register, else
// its notice.
bool PodeEditar(TDMPrincipal& principal, IMensagens& msg, bool bSeguradora);

// Why the taker's CPF/CNPJ (as its register keeps it, punctuated or not) is refused, naming the
// field: not 11 digits of a valid CPF nor 14 of a valid CNPJ. Empty when it is valid or blank
// (which the list of what is missing tells).
QString RecusaDocumento(const QString& sDocumento);

// The RPS's taker columns after a change to iNovo, and the log line (with its kind) of a change
// from the company (no taker) or from the other kind; none from a taker of the same kind.
struct TTroca {
    int iCodCli = -1;
    int iCodSeg = -1;
    QString sTipoRegistro;
    QString sRegistro;
};
TTroca Troca(int iCodRps, bool bSeguradora, int iCliAtual, int iSegAtual, int iNovo);

// The help menu's pages: the step-by-step pages on changing the taker and on an ISS sent as zero,
// and the video lesson on issuing an NFS-e; abre opens the page (false when it could not), the
// failure told.
enum class TAjuda { Destinatario, ZerarIss, Video };
void AbreAjuda(IMensagens& msg, const std::function<bool(const QUrl&)>& abre, TAjuda ajuda);

// The page "Destinatário": "ALTERAR DESTINATÁRIO PARA" with "Cliente" and "Seguradora", the
// customer's group "DADOS DO CLIENTE NA NFS-e" and the insurer's "DADOS DA SEGURADORA", each
// with its register's data and the button that opens it. The windows' own control names.
struct TNomesAbaTomador {
    const char *cliente, *seguradora, *editaCliente, *editaSeguradora;
};
struct TAbaTomador {
    QGroupBox* GrpCliente = nullptr;
    QGroupBox* GrpSeguradora = nullptr;
    QLabel* LblTomador = nullptr;
    QLabel* LblSeguradora = nullptr;
    QPushButton* BtnCliente = nullptr;
    QPushButton* BtnSeguradora = nullptr;
    QPushButton* BtnEditaCliente = nullptr;
    QPushButton* BtnEditaSeguradora = nullptr;
};
TAbaTomador AbaTomador(QTabWidget* abas, const TNomesAbaTomador& nomes);
// The group of the RPS's taker kind shown with its data (one line each), the other hidden.
void MostraTomador(const TAbaTomador& aba, bool bSeguradora, const QStringList& dados);
// The button "Instruções" with its menu: "Manual passo-a-passo" > "Alterar destinatário
// seguradora/cliente ", "Zerar ISS para emissão da NFS-e"; "Guia de referência".
QToolButton* BotaoInstrucoes(QWidget* janela, const std::function<void(TAjuda)>& abre);

} // namespace TomadorRpsNFSe
