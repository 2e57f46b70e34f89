// The terminal half of the TEF driver until the card library's client is in this program: every
// use stops at the configuration check, so nothing is charged or written.
#include "cash/TEF.h"

#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"

bool TFrmTEF::ConfiguracoesOk()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
    return false;
}
bool TFrmTEF::ConfiguraSiTef() { return false; }
bool TFrmTEF::IniciaTEF(int, const QByteArray&, const QByteArray&, const QByteArray&, const QByteArray&, const QByteArray&,
                        const QByteArray&, int, int, int)
{
    return false;
}
bool TFrmTEF::ContinuaTEF() { return false; }
bool TFrmTEF::CupomImpresso() { return false; }
bool TFrmTEF::CancelamentoImpresso() { return true; }
bool TFrmTEF::FinalizaTEF(const QByteArray&, const QByteArray&, const QByteArray&, bool) { return false; }
bool TFrmTEF::Administrativo() { return false; }
int TFrmTEF::StatusPinPad() { return -1; }
void TFrmTEF::Imprime(const QString&) {}
void TFrmTEF::ReImprime() {}
