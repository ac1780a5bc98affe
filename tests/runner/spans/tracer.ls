-- A behaviour that tells each event it gets: its tag, the event, the frame.
property tag, spriteNum

on new me
  put tag && "new in" && spriteNum && "at" && the frame
  return me
end
on beginSprite me
  put tag && "beginSprite at" && the frame
end
on endSprite me
  put tag && "endSprite at" && the frame
end
on prepareFrame me
  put tag && "prepareFrame at" && the frame
end
on enterFrame me
  put tag && "enterFrame at" && the frame
end
on exitFrame me
  put tag && "exitFrame at" && the frame
end
on stepFrame me
  put tag && "stepFrame at" && the frame
end
